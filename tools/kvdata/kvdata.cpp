/*
 * Runs one kvdata command on a data directory and turns its outcome into an exit status. RunKvdata
 * makes a Tool for the call; the Tool parses the arguments, makes the directory for init and demo,
 * locks it and does the command's work inside a batch platform. There, every command but check
 * first settles what a stopped build or save left behind, and Dispatch then picks the handler.
 * Results go to the output stream, while errors and progress go to the error stream, so that
 * exported CSV is not mixed with messages.
 */
#include "tools/kvdata/kvdata.h"

#include <charconv>
#include <map>

#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "store/csv/csv.h"
#include "store/csv/csv_fields.h"
#include "store/directory/data_check.h"
#include "store/directory/data_export.h"
#include "store/directory/data_import.h"
#include "store/directory/demo_data.h"
#include "store/csv/record_csv.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"
#include "store/directory/reindex.h"
#include "store/directory/settle_directory.h"
#include "tools/kvdata/data_directory_steps.h"
#include "tools/kvdata/list_command.h"
#include "tools/kvdata/progress_line.h"

namespace kvdata {
namespace {

// The parts of a command line: the command, the directory, the rest, and the --name value pairs.
struct CommandLine {
  std::string command;
  std::string directory;
  // What follows the directory and is not an option: for export the kind of records, for list
  // everything after the directory, options included. The other commands accept none.
  std::vector<std::string> words;
  // Keyed by the name with its dashes, as in "--seed". An option given twice keeps its last value.
  std::map<std::string, std::string> options;
};

// Holds references to the caller's streams and host, so it must not outlive them.
class Tool {
 public:
  Tool(std::ostream& out, std::ostream& err, const Host& host) : out_(out), err_(err), host_(host) {}

  // A buffered write may fail only when it is flushed, so the stream is tested after the flush,
  // and a failure replaces whatever status the command returned. Without this an export to a full
  // disk could end with status 0. The host's outputFailure may be unset and is tested before it is
  // called.
  int Run(const std::vector<std::string>& args) {
    int status = RunCommand(args);
    out_.flush();
    if (out_) return status;
    std::string why = host_.outputFailure ? host_.outputFailure() : std::string();
    return Error("cannot write the standard output" + (why.empty() ? "" : " (" + why + ")"), kExitUsage);
  }

 private:
  int RunCommand(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
      out_ << UsageText();
      return kExitOk;
    }
    CommandLine line;
    // Parse has already written the reason when it returns false, and nothing on the disk has been
    // touched yet.
    if (!Parse(args, line)) return kExitUsage;
    bool makes = line.command == "init" || line.command == "demo";
    // Comes before the lock, because the directory of init or demo may not exist yet. The other
    // commands do not create one.
    if (makes && !host_.makeDirectory(line.directory)) {
      return Error("cannot make the data directory " + line.directory, kExitUsage);
    }
    std::string why;
    if (!host_.lockDirectory(line.directory, why)) return Error(why, kExitUsage);

    platform::BatchPlatform batch(line.directory);
    ProgressLine progress(err_, batch.ErrorOutputIsTerminal(),
                          [&batch] { return batch.Ticks() / platform::kTicksPerSecond; });
    progress_ = &progress;
    int status = kExitOk;
    // The function passed in returns nothing, so the outcome leaves through status; a return
    // inside it ends only the function, and the progress line is still cleared below.
    common::RunProgram(batch, [&] {
      if (batch.DriveReady(0) != platform::kOk) {
        status = Error("cannot read the data directory " + line.directory, kExitUsage);
        return;
      }
      // Every command but check first puts right what a build or import that was stopped left, then
      // finishes or undoes an invoice save that was cut short; check reports them.
      if (line.command != "check") {
        store::SettleResult settled =
            store::SettleDataDirectory([this](const store::LeftoverResult& leftovers) { return SayLeftovers(leftovers); });
        // Sets only the status: SayLeftovers has the message for this failure, and an Error here
        // would say it twice.
        if (!settled.leftovers.failure.empty()) {
          status = kExitProblems;
          return;
        }
        if (!settled.save.done()) {
          status = Error("an unfinished invoice save cannot be finished or undone: " + settled.save.failure,
                         kExitProblems);
          return;
        }
      }
      status = Dispatch(line);
    });
    progress.Clear();
    // The ProgressLine dies with this call, but Run may still call Error, and so Done, when the
    // output cannot be written. Without the reset Done would use a destroyed object.
    progress_ = nullptr;
    return status;
  }

  // What the work reports goes to the progress line; Done erases it before the results are written.
  store::ProgressReport Progress() {
    // Looks at progress_ when a report arrives, not when the function is made, so a report with no
    // line in place is dropped.
    return [this](std::string_view what, int64_t done, int64_t total) {
      if (progress_ != nullptr) progress_->Report(what, done, total);
    };
  }
  void Done() {
    if (progress_ != nullptr) progress_->Clear();
  }

  // Clears the progress line first so that the message does not run on behind it. The status is
  // handed back so that a caller can report and return in one statement.
  int Error(const std::string& text, int status) {
    Done();
    err_ << "kvdata: " << text << "\n";
    return status;
  }

  int Usage(const std::string& text) {
    err_ << "kvdata: " << text << "\n\n" << UsageText();
    return kExitUsage;
  }

  // A command line refused: the reason and the usage text.
  bool Refused(const std::string& text) {
    Usage(text);
    return false;
  }

  // The table serves both as the list of known commands and as the options each one takes; a new
  // command needs an entry here and a branch in Dispatch. Only the form is checked: numbers, dates
  // and the kind of export are left to the handlers, which run after the directory is locked and
  // settled.
  bool Parse(const std::vector<std::string>& args, CommandLine& line) {
    static const std::map<std::string, std::vector<std::string>> kOptions = {
        {"init", {}},
        {"demo", {"--customers", "--invoices", "--seed", "--today"}},
        {"import", {"--customers", "--invoices"}},
        {"export", {}},
        {"check", {}},
        {"reindex", {}},
        {"list", {}}};
    if (args.empty()) return Refused("no command given");
    line.command = args[0];
    auto known = kOptions.find(line.command);
    if (known == kOptions.end()) return Refused("unknown command '" + line.command + "'");
    if (args.size() < 2) return Refused(line.command + " needs the data directory");
    line.directory = args[1];
    // The words of list have their own rules, kept in ListRefusal, so they skip the option loop
    // below. A refusal here is written without the usage text.
    if (line.command == "list") {
      line.words.assign(args.begin() + 2, args.end());
      const std::string refusal = ListRefusal(line.words);
      if (!refusal.empty()) err_ << "kvdata: " << refusal << "\n";
      return refusal.empty();
    }
    for (size_t i = 2; i < args.size(); ++i) {
      const std::string& word = args[i];
      if (word.starts_with("--")) {
        const auto& allowed = known->second;
        if (std::find(allowed.begin(), allowed.end(), word) == allowed.end()) {
          return Refused("unknown option '" + word + "' for " + line.command);
        }
        if (i + 1 >= args.size()) return Refused(word + " needs a value");
        // Takes the next word as the value and steps over it, so the loop does not read it as a
        // word of its own. The value is not looked at: one that begins with "--" is accepted too.
        line.options[word] = args[++i];
      } else {
        line.words.push_back(word);
      }
    }
    // Only export wants a word. For the other commands a wrong count means at least one word, so
    // front() below has something to name.
    size_t wantedWords = line.command == "export" ? 1 : 0;
    if (line.words.size() != wantedWords) {
      return Refused(line.command == "export" ? "export needs 'customers' or 'invoices' after the directory"
                                              : "unexpected '" + line.words.front() + "'");
    }
    if (line.command == "import" && line.options.empty()) {
      return Refused("import needs --customers FILE.csv, --invoices FILE.csv or both");
    }
    return true;
  }

  // What putting right an unfinished build or save did, said on the error output (the standard
  // output may carry CSV). False when the command must not go on: new data files are not all in
  // place.
  bool SayLeftovers(const store::LeftoverResult& settled) {
    if (!settled.finished.empty()) {
      err_ << "kvdata: put in place " << List(settled.finished) << ", left by an import that was stopped\n";
    }
    if (!settled.removed.empty()) {
      err_ << "kvdata: removed " << List(settled.removed) << ", left by a build or save that was stopped\n";
    }
    // What was finished or removed has been said by now even when a failure follows, so the user
    // knows which files changed.
    if (settled.failure.empty()) return true;
    Error(settled.failure, kExitProblems);
    return false;
  }

  // Reindex is what remains when no name matches. That holds because Parse lets through only the
  // commands of its table; one added there without a branch here would rebuild the indexes.
  int Dispatch(const CommandLine& line) {
    if (line.command == "init") return Init();
    if (line.command == "demo") return Demo(line);
    if (line.command == "import") return Import(line);
    if (line.command == "export") return Export(line.words[0]);
    if (line.command == "check") return Check();
    if (line.command == "list") return RunList(line.words, out_, err_);
    return Reindex();
  }

  // Runs the steps in turn; false at the first failure.
  bool RunSteps(const std::vector<DataFileStep>& steps, std::vector<std::string>& made) {
    for (const DataFileStep& step : steps) {
      StepResult result = step.run();
      // Added before done is tested, so files that a failing step names are in the list as well.
      // Nothing is undone on failure: the files of earlier steps stay.
      made.insert(made.end(), result.made.begin(), result.made.end());
      if (!result.done) {
        Error("the " + step.what + " could not be made: " + result.failure, kExitProblems);
        return false;
      }
    }
    return true;
  }

  static std::string List(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
  }

  int Init() {
    std::vector<std::string> made;
    if (!RunSteps(InitSteps(), made)) return kExitProblems;
    if (made.empty()) {
      out_ << "Nothing to do: the directory holds every data file already.\n";
    } else {
      out_ << "Made " << List(made) << ".\n";
    }
    return kExitOk;
  }

  // The whole text must be a number within low and high, both included. "12x" fails because
  // reading stops before the x, and an empty text, a leading "+" or a number too large for 64 bits
  // fails too. The value may have been changed even when the result is false.
  static bool ReadNumber(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
  }

  // Records beyond the header record in a record file.
  static bool HoldsRecords(const char* name, int recordLength) {
    int handle = -1;
    // A file that cannot be opened counts as holding no records, which lets demo start in a
    // directory that has no record files yet.
    if (common::FileOpen(name, platform::Access::kRead, handle) != 0) return false;
    int32_t size = common::FileSize(handle);
    static_cast<void>(common::FileClose(handle));  // the size is known: closing the file read changes nothing
    // A file with just its header record is exactly recordLength long, so only a longer one holds
    // records. Files fresh from init therefore do not stop demo.
    return size > recordLength;
  }

  static std::string DateText(int32_t key) { return store::csv_fields::WriteDate(key); }

  // The demo's last day: --today, or today by the suite's clock. False for a --today that is not a
  // date of the demo's years.
  static bool DemoToday(const CommandLine& line, int32_t& today) {
    auto given = line.options.find("--today");
    if (given == line.options.end()) {
      platform::DateTime now = common::Now();
      // The date as one number, year first: 7 March 1994 becomes 19940307. Such keys compare in
      // date order. The clock's date is not held to the demo's years here; Demo does that itself,
      // with a message of its own.
      today = now.year * 10000 + now.month * 100 + now.day;
      return true;
    }
    // ReadDate returns an empty text for a good date, so today is compared with the limits only
    // after it has been read.
    return store::csv_fields::ReadDate(given->second, today).empty() &&
           today >= store::kFirstDemoDay && today <= store::kLastDemoDay;
  }

  int Demo(const CommandLine& line) {
    store::DemoOptions options;
    struct Option {
      const char* name;
      int64_t low, high;
      // Runs only after ReadNumber has held the value to low and high, so the seed, at most
      // UINT32_MAX, loses nothing in its cast.
      std::function<void(int64_t)> set;
    };
    const Option kOptions[] = {
        {"--customers", 1, store::kMaxDemoCustomers, [&](int64_t v) { options.customers = static_cast<int>(v); }},
        {"--invoices", 0, store::kMaxDemoInvoices, [&](int64_t v) { options.invoices = static_cast<int>(v); }},
        {"--seed", 0, UINT32_MAX, [&](int64_t v) { options.seed = static_cast<uint32_t>(v); }},
    };
    for (const Option& option : kOptions) {
      auto given = line.options.find(option.name);
      // An option not given leaves the default of DemoOptions in place.
      if (given == line.options.end()) continue;
      int64_t value = 0;
      if (!ReadNumber(given->second, option.low, option.high, value)) {
        return Usage(std::string(option.name) + " takes a whole number from " + std::to_string(option.low) + " to " +
                     std::to_string(option.high));
      }
      option.set(value);
    }
    if (!DemoToday(line, options.today)) {
      return Usage("--today takes a date YYYY-MM-DD from " + DateText(store::kFirstDemoDay) + " to " +
                   DateText(store::kLastDemoDay));
    }
    // Only the clock's date can fail here, since DemoToday has refused a --today outside the
    // years. The command line was not wrong, so this is not reported as a usage error.
    if (options.today < store::kFirstDemoDay || options.today > store::kLastDemoDay) {
      return Error("today's date " + DateText(options.today) + " lies outside the demo's years " +
                       DateText(store::kFirstDemoDay) + " to " + DateText(store::kLastDemoDay) + "; give --today",
                   kExitProblems);
    }
    // Looked at before any step runs, so a refused demo adds no files to a directory in use.
    if (HoldsRecords(store::kCustomerFile, store::kCustomerRecordSize) ||
        HoldsRecords(store::kInvoiceFile, store::kInvoiceRecordSize)) {
      return Error("the directory holds customers or invoices already; demo fills only a new data directory",
                   kExitProblems);
    }
    std::vector<std::string> made;
    store::DemoSummary summary;
    // The demo steps run only when the init steps succeeded. They keep a reference to summary: the
    // records step fills it in, and the settings step then takes the last customer and invoice
    // numbers from it, so their order matters.
    if (!RunSteps(InitSteps(), made) || !RunSteps(DemoSteps(options, summary, Progress()), made)) return kExitProblems;
    Done();
    out_ << "Demo data: " << options.customers << " customers (" << summary.erasedCustomers << " erased), "
         << options.invoices << " invoices (" << summary.erasedInvoices << " erased, " << summary.unpaidInvoices
         << " unpaid); customer numbers up to " << summary.lastCustomerNumber << ", invoice numbers up to "
         << summary.lastInvoiceNumber;
    // A first date of 0 means there is none, and the range is left out.
    if (summary.firstInvoiceDate != 0) {
      out_ << ", dated " << DateText(summary.firstInvoiceDate) << " to " << DateText(summary.lastInvoiceDate);
    }
    out_ << ".\n";
    return kExitOk;
  }

  int Import(const CommandLine& line) {
    store::ImportFile files[2];
    // The order ties each option to its place in files, and so to the arguments of ImportRecords:
    // customers first, then invoices. An option not given leaves its ImportFile as constructed.
    const char* names[2] = {"--customers", "--invoices"};
    for (int i = 0; i < 2; ++i) {
      auto given = line.options.find(names[i]);
      if (given == line.options.end()) continue;
      const std::string path = given->second;
      // A trial opening, dropped at once, so that an unreadable file is refused before the import
      // starts.
      if (!host_.openFile(path)) {
        return Error("cannot read " + path + " (import reads a regular file, twice: first to check every row)",
                     kExitUsage);
      }
      files[i].name = path;
      // The import can call this once for each reading and gets a newly opened file each time. The
      // path is captured by value because the local string ends with this turn of the loop.
      files[i].open = [this, path] { return host_.openFile(path); };
    }
    store::ImportResult result = store::ImportRecords(files[0], files[1], Progress());
    Done();
    // Tested before done, so that wrong rows are shown one by one. The count may be larger than
    // the list: with 250 problems and 100 of them listed, the last message adds "(the first 100
    // are listed)".
    if (result.problemCount > 0) {
      for (const std::string& problem : result.problems) err_ << problem << "\n";
      std::string listed = result.problemCount > result.problems.size()
                               ? " (the first " + std::to_string(result.problems.size()) + " are listed)"
                               : "";
      return Error("nothing was imported: " + std::to_string(result.problemCount) + " problem(s) found" + listed,
                   kExitProblems);
    }
    if (!result.done) return Error(result.failure, kExitProblems);
    out_ << "Imported " << result.customersAdded << " customers and " << result.invoicesAdded << " invoices.\n";
    return kExitOk;
  }

  int Export(const std::string& what) {
    // Parse has made sure that there is one word, but not which word it is.
    if (what != "customers" && what != "invoices") {
      return Usage("export takes 'customers' or 'invoices', not '" + what + "'");
    }
    const bool customers = what == "customers";
    int error = store::ExportRecords(customers ? store::CsvRecords::kCustomers : store::CsvRecords::kInvoices,
                                     [this](std::string_view rows) {
                                       out_.write(rows.data(), static_cast<std::streamsize>(rows.size()));
                                       // Tells the exporter whether the stream still takes bytes.
                                       // The message for a failed stream comes from Run.
                                       return static_cast<bool>(out_);
                                     });
    if (error != 0) {
      return Error(std::string("cannot read ") + (customers ? "CUSTOMER.REC" : "INVOICE.REC") + " (error " +
                       std::to_string(error) + ")",
                   kExitUsage);
    }
    return kExitOk;
  }

  // Only problems decide the exit status. With no problems and two notes the last line is "No
  // problems found; 2 note(s)." and the status is kExitOk.
  int Check() {
    store::DataCheckResult result = store::CheckDataFiles(Progress());
    Done();
    if (!result.readable) return Error("cannot read the data directory", kExitUsage);
    for (const std::string& problem : result.problems) out_ << problem << "\n";
    for (const std::string& note : result.notes) out_ << "note: " << note << "\n";
    std::string notes = result.notes.empty() ? "" : "; " + std::to_string(result.notes.size()) + " note(s)";
    if (result.problems.empty()) {
      out_ << "No problems found" << notes << ".\n";
      return kExitOk;
    }
    out_ << result.problems.size() << " problem(s) found" << notes << ".\n";
    return kExitProblems;
  }

  int Reindex() {
    store::BuildOptions how;
    how.progress = Progress();
    store::RebuildResult result = store::RebuildIndexFiles({}, {}, how);
    Done();
    // Notes are written before the result is tested, so they appear for a failed rebuild too.
    for (const std::string& note : result.notes) out_ << note << "\n";
    if (!result.done) return Error(result.failure, kExitProblems);
    out_ << "Rebuilt " << List(store::IndexFileNames()) << ".\n";
    return kExitOk;
  }

  std::ostream& out_;
  std::ostream& err_;
  const Host& host_;
  // Set only while RunCommand has its ProgressLine; null while the arguments are parsed and again
  // when Run checks the output.
  ProgressLine* progress_ = nullptr;
};

}  // namespace

// The text is kept by hand: the demo defaults of 50, 400 and seed 1 are not taken from
// DemoOptions, nor the commands from the table in Parse, so a change there needs one here. The
// lines about list come from ListUsage.
std::string UsageText() {
  return "Usage: kvdata COMMAND DIR [OPTIONS]\n"
         "\n"
         "Keeps the data files of a MIRO-PLUS data directory DIR.\n"
         "\n"
         "  init DIR                 make a new data directory, or add what is missing to one:\n"
         "                           CUSTOMER.REC and INVOICE.REC with their header records and the\n"
         "                           five index files. Existing files are never overwritten.\n"
         "  demo DIR [--customers N] [--invoices M] [--seed S] [--today YYYY-MM-DD]\n"
         "                           init, then fill the new directory with a demo company's\n"
         "                           customers and invoices (defaults: 50, 400, seed 1), dated\n"
         "                           over the three years up to today by the suite's clock, or up\n"
         "                           to the --today given (the same options give the same files)\n"
         "  import DIR [--customers FILE.csv] [--invoices FILE.csv]\n"
         "                           add customers and invoices from CSV files; every row is checked\n"
         "                           first and nothing is written when any is wrong\n"
         "  export DIR customers|invoices\n"
         "                           write the records as CSV on standard output (import reads it back)\n"
         "  check DIR                check every record and index; one line per problem, and\n"
         "                           a line \"note: ...\" for what is unusual but sound (a key of\n"
         "                           an erased customer); indexes written by the suite's main\n"
         "                           program pass as well as those of kvdata, and a note for each\n"
         "                           file left by a build, import or save that was stopped (every\n"
         "                           other command first removes those it can prove are left over)\n"
         "  reindex DIR              rebuild the five index files from the record files, always\n"
         "                           in this suite's own layout (a CUSTNAME.NDX key is the last\n"
         "                           name in 26 characters, then the customer number in 8 digits;\n"
         "                           erased customers get no keys), whoever wrote them before\n"
         + ListUsage() +
         "  --help                   show this text\n"
         "\n"
         "CSV files: the first row names the columns (CustNumber, CustLastName, ... ; InvNumber,\n"
         "InvCustNumber, InvCustName, InvDate, ...); kvdata export writes every column.\n"
         "Dates are YYYY-MM-DD, amounts 1234.50, an empty date is none.\n"
         "\n"
         "On a terminal, demo, import, reindex and check show their progress on standard error.\n"
         "\n"
         "Exit status: 0 done (check: no problems; notes are allowed), 1 problems found or the\n"
         "command could not finish, 2 wrong usage, DIR cannot be read or is in use by a program of\n"
         "the suite, or the standard output cannot be written.\n";
}

// The Tool lasts for this one call, so no state passes from one command to the next.
int RunKvdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Host& host) {
  return Tool(out, err, host).Run(args);
}

}  // namespace kvdata
