#include "reconfigure/data_file_replace.h"

#include <span>
#include <vector>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "platform/platform.h"
#include "store/directory/data_setup.h"
#include "store/directory/new_data_files.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "store/directory/settle_directory.h"
#include "store/records/record_files.h"

namespace reconfigure {
namespace {

// A record file, the name its new copy is made under, and the indexes built from it.
struct RecordFileSet {
  const char* file;
  const char* newFile;
  std::vector<std::string> indexes;
};

const RecordFileSet& SetOf(RecordFileKind kind) {
  static const RecordFileSet kCustomers{store::kCustomerFile, store::kNewCustomerFile,
                                        {store::kCustNameFile, store::kCustNumbFile}};
  static const RecordFileSet kInvoices{store::kInvoiceFile, store::kNewInvoiceFile,
                                       {store::kInvNameFile, store::kInvNumbFile, store::kAccRecFile}};
  return kind == RecordFileKind::kCustomers ? kCustomers : kInvoices;
}

// A file of the set that is there but may not be replaced (read-only, or not a file) stops the
// replacement before anything is written: once the replacement has begun, a file that refuses its
// move would leave it standing unfinished at every start of the suite's programs.
std::string RefusedFile(const RecordFileSet& set) {
  std::vector<std::string> names{set.file};
  names.insert(names.end(), set.indexes.begin(), set.indexes.end());
  for (const std::string& name : names) {
    int attributes = 0;
    if (platform::Current().GetFileAttributes(name, attributes) != platform::kOk) continue;  // not there
    if ((attributes & (platform::kAttrReadOnly | platform::kAttrDirectory | platform::kAttrDevice)) != 0) {
      return "cannot replace " + name + " (" + common::DosErrorText(name, platform::kAccessDenied) + ")";
    }
  }
  return {};
}

// The replacement is made and its directory forced to disk: only then is it done.
std::string FlushedDirectory() {
  int error = platform::Current().DirectoryFlush(0);
  if (error == platform::kOk) return {};
  return "the directory cannot be forced to disk (" + common::DosErrorText({}, error) + ")";
}

}  // namespace

const char* RecordFileName(RecordFileKind kind) { return SetOf(kind).file; }

std::string SettleDataFiles() {
  // A replacement that was made is finished first; a save journal is then checked against the
  // files as they now are, and a save cut short is undone.
  store::SettleResult settled = store::SettleDataDirectory();
  if (!settled.leftovers.failure.empty()) return settled.leftovers.failure;
  if (!settled.save.done()) return "an unfinished invoice save cannot be undone: " + settled.save.failure;
  return {};
}

std::string CopyBesideRecordFile(std::string_view source, RecordFileKind kind) {
  const RecordFileSet& set = SetOf(kind);
  if (std::string refused = RefusedFile(set); !refused.empty()) return refused;
  int error = common::FileCopy(source, set.newFile);
  if (error != platform::kOk) {
    common::FileDelete(set.newFile);
    return "cannot copy " + std::string(source) + " (" + common::DosErrorText(source, error) + ")";
  }
  return {};
}

std::string EmptyBesideRecordFile(RecordFileKind kind) {
  const RecordFileSet& set = SetOf(kind);
  if (std::string refused = RefusedFile(set); !refused.empty()) return refused;
  int error = 0;
  if (kind == RecordFileKind::kCustomers) {
    store::CustomerBytes bytes = store::EncodeCustomerRecord(store::HeaderCustomerRecord());
    error = common::ReplaceFileBytes(set.newFile, bytes);
  } else {
    store::InvoiceBytes bytes = store::EncodeInvoiceRecord(store::HeaderInvoiceRecord());
    error = common::ReplaceFileBytes(set.newFile, bytes);
  }
  if (error != platform::kOk) {
    common::FileDelete(set.newFile);
    return "cannot write " + std::string(set.newFile) + " (" + common::DosErrorText(set.newFile, error) + ")";
  }
  return {};
}

void DropNewCopies(const std::vector<RecordFileKind>& kinds) {
  for (RecordFileKind kind : kinds) common::FileDelete(SetOf(kind).newFile);
}

std::string PutRecordFilesInPlace(const std::vector<RecordFileKind>& kinds) {
  if (kinds.empty()) return {};
  std::vector<store::NewRecordFile> records;
  std::vector<std::string> indexes;
  store::RecordSources from;
  for (RecordFileKind kind : kinds) {
    const RecordFileSet& set = SetOf(kind);
    records.push_back({set.newFile, set.file});
    indexes.insert(indexes.end(), set.indexes.begin(), set.indexes.end());
    (kind == RecordFileKind::kCustomers ? from.customers : from.invoices) = set.newFile;
  }
  store::PutInPlaceResult put = store::PutNewFilesInPlace(records, indexes, from);
  using Outcome = store::PutInPlaceResult::Outcome;
  switch (put.outcome) {
    case Outcome::kInPlace:
      return FlushedDirectory();
    case Outcome::kNotAllInPlace:
      // The replacement is made; the next program of the suite to open the files finishes it.
      return "the new files are not all in place (" + common::DosErrorText(records.front().name, put.error) + ")";
    case Outcome::kBuildFailed:
      DropNewCopies(kinds);
      return put.failure;
    case Outcome::kNotReplaced:
      break;
  }
  DropNewCopies(kinds);
  return "cannot write " + std::string(store::kReplacementList) + " (" +
         common::DosErrorText(store::kReplacementList, put.error) + ")";
}

std::string RestoreRecordFile(std::string_view source, RecordFileKind kind) {
  if (std::string failure = CopyBesideRecordFile(source, kind); !failure.empty()) return failure;
  return PutRecordFilesInPlace({kind});
}

std::string EmptyRecordFile(RecordFileKind kind) {
  if (std::string failure = EmptyBesideRecordFile(kind); !failure.empty()) return failure;
  return PutRecordFilesInPlace({kind});
}

}  // namespace reconfigure
