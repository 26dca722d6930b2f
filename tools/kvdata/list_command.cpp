/*
 * Parses the words of the list command into a selection, then walks the data files and sends the
 * rows to one of two writers. Read makes every check on the words and opens no file, so
 * ListRefusal can run it alone and RunList runs it again to get the selection. RunList then checks
 * the indexes, opens the files, writes the rows, flushes and closes, in that order. The store
 * reports through the global store::FileStatus, so its value is copied before a later call can
 * change it.
 */
#include "tools/kvdata/list_command.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>

#include "common/console.h"
#include "store/csv/csv_fields.h"
#include "store/directory/reindex.h"
#include "store/lists/list_rows.h"
#include "store/lists/list_walk.h"
#include "store/lists/row_writers.h"
#include "store/records/record_files.h"
#include "tools/kvdata/kvdata.h"

namespace kvdata {
namespace {

using store::lists::ListName;

// What Read fills in. todayGiven tells a date the user typed from one that RunList must still
// supply from the clock.
struct ListCommand {
  store::lists::ListSelection selection;
  bool csv = false;
  bool todayGiven = false;
};

// The options each list takes, beside --csv, which every list takes.
bool Takes(ListName list, const std::string& option) {
  if (option == "--from" || option == "--to") return list == ListName::kLedger || list == ListName::kPaid;
  if (option == "--today") return list == ListName::kReceivables || list == ListName::kAging;
  if (option == "--employee" || option == "--customer") return list == ListName::kLedger;
  return false;
}

// The whole text must be the number: "12x" stops at the x and is refused, "" and a number too big
// for 64 bits fail in from_chars, and "-1" parses but falls to the sign check. high must not
// exceed INT32_MAX, or the cast would lose bits. value is left alone on a refusal.
bool ReadWhole(const std::string& text, int64_t high, int32_t& value) {
  int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 0 || number > high) return false;
  value = static_cast<int32_t>(number);
  return true;
}

// The command from the words after the directory; the refusal, or empty.
std::string Read(const std::vector<std::string>& words, ListCommand& command) {
  if (words.empty()) return "list needs the name of a list: " + store::lists::ListNames();
  const std::optional<ListName> list = store::lists::ListNameOf(words[0]);
  if (!list) return "unknown list '" + words[0] + "' (the lists: " + store::lists::ListNames() + ")";
  store::lists::ListSelection& selection = command.selection;
  selection.list = *list;
  const std::string listName(store::lists::ListNameText(*list));
  // Values are collected first and read after the loop, so a misplaced or repeated word is refused
  // before any bad value. The map also sorts by option name: with both --to and --customer wrong,
  // the message is about --customer, whichever was typed first.
  std::map<std::string, std::string> given;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--csv") {
      if (command.csv) return "--csv given twice";
      command.csv = true;
      continue;
    }
    if (!word.starts_with("--")) return "unexpected '" + word + "' after the list's name";
    static const char* const kKnown[] = {"--from", "--to", "--today", "--employee", "--customer"};
    if (std::find(std::begin(kKnown), std::end(kKnown), word) == std::end(kKnown)) {
      return "unknown option '" + word + "' for list";
    }
    // Known options the list has no use for get their own message, apart from misspelt ones:
    // --today is refused for the ledger, --employee for aging.
    if (!Takes(*list, word)) return "the " + listName + " list takes no " + word;
    if (i + 1 >= words.size()) return word + " needs a value";
    // The next word is the value whatever it looks like: in "--from --to" the date is "--to",
    // refused below as no date. word is a reference to the option itself, so advancing i does not
    // change it, and emplace leaves the first value in place when the option is repeated.
    if (!given.emplace(word, words[++i]).second) return word + " given twice";
  }
  for (const auto& [option, value] : given) {
    if (option == "--from" || option == "--to" || option == "--today") {
      int32_t key = 0;
      // ReadDate answers with the text of a refusal, so an empty answer means the date was read
      // into key. An empty value is refused before it is asked.
      if (value.empty() || !store::csv_fields::ReadDate(value, key).empty()) {
        return option + " takes a date YYYY-MM-DD from 1950-01-02 to 2049-12-31, not '" + value + "'";
      }
      (option == "--from" ? selection.from : option == "--to" ? selection.to : selection.today) = key;
      command.todayGiven = command.todayGiven || option == "--today";
    } else if (option == "--employee") {
      int32_t number = 0;
      if (!ReadWhole(value, INT16_MAX, number)) return "--employee takes a whole number from 0 to 32767, not '" + value + "'";
      selection.employee = number;
    } else {
      // Only --customer is left here, as the loop above let no other option into the map.
      int32_t number = 0;
      if (!ReadWhole(value, INT32_MAX, number)) {
        return "--customer takes a whole number from 0 to 2147483647, not '" + value + "'";
      }
      selection.customer = number;
    }
  }
  // Only the ledger gets this far with either option, since Takes refuses both for the other
  // lists.
  if (selection.employee && selection.customer) return "the ledger takes --employee or --customer, not both";
  // 0 stands for an end that was not given, so a range open on one side passes, as does a single
  // day with both ends equal.
  if (selection.from != 0 && selection.to != 0 && selection.from > selection.to) {
    return "the range ends (--to " + store::csv_fields::WriteDate(selection.to) + ") before it starts (--from " +
           store::csv_fields::WriteDate(selection.from) + ")";
  }
  return {};
}

// Returns the status it was given, so that a caller can report and return in one statement.
int Failure(std::ostream& err, const std::string& text, int status) {
  err << "kvdata: " << text << "\n";
  return status;
}

}  // namespace

std::string ListRefusal(const std::vector<std::string>& words) {
  ListCommand command;
  return Read(words, command);
}

int RunList(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  ListCommand command;
  const std::string refusal = Read(words, command);
  if (!refusal.empty()) return Failure(err, refusal, kExitUsage);
  // The date is packed as year, month, day in decimal: 5 March 2024 gives 20240000 + 300 + 5 =
  // 20240305. It is filled in for every list, even those that take no --today.
  if (!command.todayGiven) {
    const platform::DateTime now = common::Now();
    command.selection.today = now.year * 10000 + now.month * 100 + now.day;
  }
  // A list only reads: an index that is missing is not made here (the open would make it empty).
  const std::vector<std::string> missing = store::MissingIndexFiles();
  if (!missing.empty()) return Failure(err, missing.front() + ": missing (kvdata reindex builds it)", kExitProblems);
  store::ResetStoreState();
  // The invoice files are not tried when the customer files fail. Either way some files may be
  // open already, so the close below runs for both cases, and the status is copied first so that
  // the message gives the error of the open.
  if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) {
    const int status = store::FileStatus;
    store::CloseDataFiles();
    return Failure(err, "cannot open the data files (error " + std::to_string(status) + ")", kExitProblems);
  }
  store::lists::CsvRowWriter csv(out);
  store::lists::TextTableWriter table(out);
  // The two writers are different classes, so one side is cast to their common base to give the
  // conditional a single type. Both are built, but only the chosen one gets rows.
  store::lists::RowWriter& writer = command.csv ? static_cast<store::lists::RowWriter&>(csv) : table;
  const store::lists::ListOutcome outcome = store::lists::WriteList(command.selection, writer);
  // Taken before the flush and put back for DamagedIndexProblems, so that the problems are worked
  // out from the status the walk ended with.
  const int walkStatus = store::FileStatus;
  writer.Flush();
  // A list whose output failed ends here: kvdata says so and exits with 2.
  int status = kExitOk;
  // A customer number not on file counts as wrong usage, though it shows only once the files are
  // open. Reading the optional relies on this outcome arising only when a customer was selected.
  if (outcome.kind == store::lists::ListOutcome::Kind::kNoSuchCustomer) {
    status = Failure(err, "no customer number " + std::to_string(*command.selection.customer) + " on file", kExitUsage);
  } else if (outcome.kind == store::lists::ListOutcome::Kind::kDamagedIndex) {
    store::FileStatus = walkStatus;
    for (const std::string& line : store::lists::DamagedIndexProblems(outcome.indexFile)) err << line << "\n";
    status = Failure(err,
                     "the list is not complete: " + outcome.indexFile +
                         " is damaged (kvdata check lists the problems, kvdata reindex mends them)",
                     kExitProblems);
  }
  // Both failures above only set the status, so the files are closed on every path that opened
  // them.
  store::CloseDataFiles();
  return status;
}

std::string ListUsage() {
  return "  list DIR NAME [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--today YYYY-MM-DD]\n"
         "                [--employee N] [--customer N] [--csv]\n"
         "                           write a list as an aligned table, or as CSV with --csv:\n"
         "                           ledger (--from, --to, --employee or --customer), receivables\n"
         "                           and aging (ages to --today), paid (by paid date, --from,\n"
         "                           --to), directory, telephone, labels\n";
}

}  // namespace kvdata
