/*
 * Replaces the customer and invoice record files with copies made beside them under temporary
 * names, so that the files in use stay untouched until the whole set is ready. A copy is first
 * made with CopyBesideRecordFile, and only then do the put-in-place functions move the new files
 * over the old ones as one replacement. One route also builds the indexes from the new copies; the
 * restore of the backup files moves the two record files alone. Failures come back as text, and
 * the outcome tells whether the old files still stand or the replacement has begun, which decides
 * if the new copies may be deleted.
 */
#include "store/directory/backup_restore.h"

#include "common/console.h"
#include "platform/dos_errors.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/directory/new_data_files.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "store/records/record_files.h"

namespace store {
namespace {

// A record file, the name its new copy is made under, and the indexes built from it.
struct RecordFileSet {
  const char* file;
  const char* newFile;
  // Two for customers, three for invoices; a replacement of both kinds therefore handles five
  // indexes.
  std::vector<std::string> indexes;
};

// The sets are static, so the references and name pointers taken from them stay valid after the
// call.
const RecordFileSet& SetOf(RecordFileKind kind) {
  static const RecordFileSet kCustomers{kCustomerFile, kNewCustomerFile, {kCustNameFile, kCustNumbFile}};
  static const RecordFileSet kInvoices{kInvoiceFile, kNewInvoiceFile, {kInvNameFile, kInvNumbFile, kAccRecFile}};
  return kind == RecordFileKind::kCustomers ? kCustomers : kInvoices;
}

// The replacement is made and its directory forced to disk: only then is it done.
std::string FlushedDirectory() {
  int error = platform::Current().DirectoryFlush(0);
  if (error == platform::kOk) return {};
  return "the directory cannot be forced to disk (" + common::DosErrorText({}, error) + ")";
}

}  // namespace

const char* RecordFileName(RecordFileKind kind) { return SetOf(kind).file; }

const char* NewCopyName(RecordFileKind kind) { return SetOf(kind).newFile; }

// A file of the set that is there but may not be replaced stops the replacement before anything is
// written: once the replacement has begun, a file that refuses its move would leave it standing
// unfinished at every start of the suite's programs.
std::string RefusedReplacement(RecordFileKind kind) {
  const RecordFileSet& set = SetOf(kind);
  std::vector<std::string> names{set.file};
  names.insert(names.end(), set.indexes.begin(), set.indexes.end());
  for (const std::string& name : names) {
    int attributes = 0;
    if (platform::Current().GetFileAttributes(name, attributes) != platform::kOk) continue;  // not there
    // A directory or device of that name refuses the replacement just as a read-only file does;
    // the indexes are tested as well as the record file.
    if ((attributes & (platform::kAttrReadOnly | platform::kAttrDirectory | platform::kAttrDevice)) != 0) {
      return "cannot replace " + name + " (" + common::DosErrorText(name, platform::kAccessDenied) + ")";
    }
  }
  return {};
}

std::string CopyBesideRecordFile(std::string_view source, RecordFileKind kind) {
  const RecordFileSet& set = SetOf(kind);
  // Tested before the copy, so a refusal leaves nothing written by this call.
  if (std::string refused = RefusedReplacement(kind); !refused.empty()) return refused;
  int error = common::FileCopy(source, set.newFile);
  if (error != platform::kOk) {
    // A failed copy may have left part of a file under the new name, which must not later be taken
    // for a whole one.
    common::FileDelete(set.newFile);
    return "cannot copy " + std::string(source) + " (" + common::DosErrorText(source, error) + ")";
  }
  return {};
}

void DropNewCopies(const std::vector<RecordFileKind>& kinds) {
  for (RecordFileKind kind : kinds) common::FileDelete(SetOf(kind).newFile);
}

// Expects the new copy of each listed kind to be there already. All kinds go into a single call,
// so customers and invoices are replaced together and not one after the other.
PutCopiesResult PutCopiesInPlace(const std::vector<RecordFileKind>& kinds) {
  if (kinds.empty()) return {};
  std::vector<NewRecordFile> records;
  std::vector<std::string> indexes;
  // Names the new copies as the sources of the indexes, since the files under the final names
  // still hold the old records at this point.
  RecordSources from;
  for (RecordFileKind kind : kinds) {
    const RecordFileSet& set = SetOf(kind);
    records.push_back({set.newFile, set.file});
    indexes.insert(indexes.end(), set.indexes.begin(), set.indexes.end());
    (kind == RecordFileKind::kCustomers ? from.customers : from.invoices) = set.newFile;
  }
  PutInPlaceResult put = PutNewFilesInPlace(records, indexes, from);
  using Outcome = PutInPlaceResult::Outcome;
  switch (put.outcome) {
    case Outcome::kInPlace: {
      // The moves are done here, but a failed flush still gives kNotAllInPlace, because the change
      // is not yet certain to be on disk.
      std::string failure = FlushedDirectory();
      return {failure.empty() ? PutCopiesOutcome::kInPlace : PutCopiesOutcome::kNotAllInPlace, failure};
    }
    // The new copies are kept: those not yet moved are needed to finish the replacement.
    case Outcome::kNotAllInPlace:
      // The replacement is made; the next program of the suite to open the files finishes it.
      return {PutCopiesOutcome::kNotAllInPlace,
              "the new files are not all in place (" + common::DosErrorText(records.front().name, put.error) + ")"};
    case Outcome::kBuildFailed:
      DropNewCopies(kinds);
      return {PutCopiesOutcome::kUnchanged, put.failure};
    // Nothing was replaced, so the copies are dropped below and the old files remain in use.
    case Outcome::kNotReplaced:
      break;
  }
  DropNewCopies(kinds);
  return {PutCopiesOutcome::kUnchanged, "cannot write " + std::string(kReplacementList) + " (" +
                                            common::DosErrorText(kReplacementList, put.error) + ")"};
}

// An empty text means success; the text alone does not tell an unchanged set from an unfinished
// replacement, for which PutCopiesInPlace gives the outcome.
std::string PutRecordFilesInPlace(const std::vector<RecordFileKind>& kinds) { return PutCopiesInPlace(kinds).failure; }

namespace {

// The two new record files, without indexes, put in place as one replacement and the directory
// forced to disk.
PutCopiesResult PutRecordCopiesInPlace() {
  const std::vector<RecordFileKind> both{RecordFileKind::kCustomers, RecordFileKind::kInvoices};
  std::vector<FileMove> moves;
  for (RecordFileKind kind : both) moves.push_back({SetOf(kind).newFile, SetOf(kind).file});
  const int error = ReplaceFiles(moves);
  if (error == platform::kOk) {
    std::string failure = FlushedDirectory();
    return {failure.empty() ? PutCopiesOutcome::kInPlace : PutCopiesOutcome::kNotAllInPlace, failure};
  }
  // The error alone does not tell how far ReplaceFiles came. A whole list on disk means that the
  // replacement stands and still needs its new files; without one they can be deleted.
  std::vector<FileMove> left;
  if (ReadReplacementList(left) == ReplacementList::kWhole) {
    return {PutCopiesOutcome::kNotAllInPlace,
            "the new files are not all in place (" + common::DosErrorText(kCustomerFile, error) + ")"};
  }
  DropNewCopies(both);
  return {PutCopiesOutcome::kUnchanged,
          "cannot write " + std::string(kReplacementList) + " (" + common::DosErrorText(kReplacementList, error) + ")"};
}

}  // namespace

BackupRestoreResult RestoreBackupCopies() {
  using Outcome = BackupRestoreResult::Outcome;
  const struct {
    RecordFileKind kind;
    const char* backup;
  } kBackups[] = {{RecordFileKind::kCustomers, "CUSTOMER.BAK"}, {RecordFileKind::kInvoices, "INVOICE.BAK"}};
  // Both backups are looked for before either is copied: with INVOICE.BAK missing, not even the
  // customer copy is made.
  for (const auto& copy : kBackups) {
    if (!common::FileExists(copy.backup)) return {Outcome::kMissing, copy.backup, {}};
  }
  std::vector<RecordFileKind> copied;
  for (const auto& copy : kBackups) {
    if (std::string failure = CopyBesideRecordFile(copy.backup, copy.kind); !failure.empty()) {
      // Only the copies finished earlier are listed; CopyBesideRecordFile deletes its own after a
      // failed copy.
      DropNewCopies(copied);
      return {Outcome::kNotRestored, copy.backup, failure};
    }
    copied.push_back(copy.kind);
  }
  PutCopiesResult put = PutRecordCopiesInPlace();
  switch (put.outcome) {
    case PutCopiesOutcome::kInPlace:
      return {};
    case PutCopiesOutcome::kUnchanged:
      // No backup is named, as the failure concerns the replacement of both files.
      return {Outcome::kNotRestored, {}, put.failure};
    case PutCopiesOutcome::kNotAllInPlace:
      break;
  }
  return {Outcome::kNotAllInPlace, {}, put.failure};
}

}  // namespace store
