#include "store/directory/leftovers.h"

#include <algorithm>

#include "common/console.h"
#include "platform/platform.h"
#include "platform/dos_errors.h"
#include "store/billing/save_journal.h"
#include "store/directory/data_setup.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "store/index/index_journal.h"
#include "store/records/record_files.h"

namespace store {
namespace {

// The files that only an unfinished build or save leaves behind.
const std::vector<std::string>& UnfinishedFiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const std::string& index : IndexFileNames()) list.push_back(NewIndexFileName(index));
    for (const char* name : {"CUSTOMER.NEW", "INVOICE.NEW", "KV.$$$", "CUSTOMER.$$$", "INVOICE.$$$", "NEWFILES.$$$"}) {
      list.emplace_back(name);
    }
    return list;
  }();
  return names;
}

int KeyLengthOf(std::string_view index) {
  return SameFileName(index, kCustNumbFile) || SameFileName(index, kInvNumbFile) ? kNumberKeyLength : kNameKeyLength;
}

// The names at which the suite's journals are made: a link or anything else that is not a file
// there can be no leftover of the suite's (each journal is made only as a new file), and would keep
// every update refused.
std::vector<std::string> JournalNames() {
  std::vector<std::string> names{kSaveJournalFile};
  for (const std::string& index : IndexFileNames()) names.push_back(IndexJournalName(index));
  return names;
}

// True when the name is taken by something that is neither a file nor a directory (a link, a pipe).
bool NotAFile(std::string_view name) {
  int attributes = 0;
  return platform::Current().GetFileAttributes(name, attributes) == platform::kOk &&
         (attributes & platform::kAttrDevice) != 0;
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameFileName(n, name); });
}

// A journal beside one of the five indexes that nobody can ever put back: it holds nothing, or it
// was cut short while it was written, or its index file is gone.
bool Useless(const std::string& index, JournalState state) {
  return state == JournalState::kCleared || state == JournalState::kCutShort ||
         (state != JournalState::kNone && state != JournalState::kOfAnotherFile && FileMissing(index));
}

// Why a journal beside one of the five indexes stays (empty: it does not stay, or is no leftover).
std::string WhyJournalStays(const std::string& index, JournalState state) {
  std::string journal = IndexJournalName(index);
  switch (state) {
    case JournalState::kOlderLayout:
      return journal + ": an undo journal of an older layout, which names no file and is never put back into " +
             index + "; kvdata reindex removes it";
    case JournalState::kNotThisFile:
      return journal + ": an undo journal of " + index +
             " as it was before it was replaced or changed, which is never put back; kvdata reindex removes it";
    case JournalState::kOfAnotherFile:
      return journal + ": the undo journal of " + JournalIndexName(journal) + ", which is not a data file of the suite";
    default:
      return {};
  }
}

}  // namespace

LeftoverResult SettleLeftovers() {
  LeftoverResult result;
  if (int error = FinishReplacement(result.finished); error != platform::kOk) {
    result.failure = "cannot finish putting the new data files in place (" +
                     common::DosErrorText(kReplacementList, error) + ")";
    return result;
  }
  std::vector<FileMove> moves;
  if (ReadReplacementList(moves) != ReplacementList::kNone) return result;  // a list that cannot be read
  for (const std::string& name : UnfinishedFiles()) {
    if (!FileMissing(name) && common::FileDelete(name) == platform::kOk) result.removed.push_back(name);
  }
  for (const std::string& name : JournalNames()) {
    if (NotAFile(name) && common::FileDelete(name) == platform::kOk) result.removed.push_back(name);
  }
  for (const std::string& index : IndexFileNames()) {
    std::string journal = IndexJournalName(index);
    if (Useless(index, IndexJournalState(index, KeyLengthOf(index), kIndexOrder)) &&
        common::FileDelete(journal) == platform::kOk) {
      result.removed.push_back(journal);
    }
  }
  return result;
}

std::vector<std::string> ListLeftovers() {
  std::vector<std::string> lines;
  std::vector<FileMove> moves;
  switch (ReadReplacementList(moves)) {
    case ReplacementList::kWhole:
      lines.push_back(std::string(kReplacementList) +
                      ": new data files that are not all in place yet; the next start of a program of the suite "
                      "puts them there");
      break;
    case ReplacementList::kDamaged:
      lines.push_back(std::string(kReplacementList) + ": a list of new data files that cannot be read");
      break;
    case ReplacementList::kNone:
      break;
  }
  const std::string kNextStart = "; the next start of a program of the suite or of kvdata removes it";
  std::vector<std::string> journals;
  for (const std::string& index : IndexFileNames()) {
    JournalState state = IndexJournalState(index, KeyLengthOf(index), kIndexOrder);
    std::string why = WhyJournalStays(index, state);
    if (Useless(index, state)) why = IndexJournalName(index) + ": an undo journal with nothing to put back" + kNextStart;
    if (!why.empty()) lines.push_back(why);
    journals.push_back(IndexJournalName(index));
  }
  for (const std::string& name : UnfinishedFiles()) {
    if (!FileMissing(name)) lines.push_back(name + ": left by a build or save that was stopped" + kNextStart);
  }
  for (const std::string& name : JournalNames()) {
    if (NotAFile(name)) {
      lines.push_back(name + ": not a file (a link or another thing where a journal is made), which keeps every " +
                      "update from being journalled" + kNextStart);
    }
  }
  for (const platform::DirEntry& entry : common::FindFiles("*.$$$")) {
    if (Listed(UnfinishedFiles(), entry.name)) continue;
    lines.push_back(entry.name + ": the temporary file of a save or copy that did not finish (the file it was " +
                    "to replace is as it was before); it can be deleted");
  }
  for (const platform::DirEntry& entry : common::FindFiles("*.NEW")) {
    if (Listed(UnfinishedFiles(), entry.name)) continue;
    lines.push_back(entry.name + ": not a data file of the suite; left alone");
  }
  for (const platform::DirEntry& entry : common::FindFiles("*.JNL")) {
    if (Listed(journals, entry.name)) continue;
    std::string owner = JournalIndexName(entry.name);
    lines.push_back(entry.name + (owner.empty() ? std::string(": not an undo journal of the suite's indexes")
                                                : ": the undo journal of " + owner +
                                                      ", which is not a data file of the suite"));
  }
  return lines;
}

}  // namespace store
