/*
 * Makes the record files and index files that a directory lacks and tells in a SetupResult which
 * were made or what failed. Record files come first, because the indexes are built from them;
 * PrepareDataFiles stops before the indexes when that step fails. Whether a file is there is
 * judged by opening it, so a second run leaves finished files as they are.
 */
#include "store/directory/data_setup.h"

#include "common/console.h"
#include "common/result.h"
#include "platform/dos_errors.h"
#include "store/records/record_files.h"
#include "store/directory/reindex.h"
#include "store/index/directory_flush.h"

namespace store {
namespace {

// Creates name holding bytes, only when no file of that name exists. 0, or the DOS error.
int CreateIfMissing(const char* name, std::span<const uint8_t> bytes, SetupResult& result) {
  if (!FileMissing(name)) return 0;
  int handle = -1;
  int error = common::FileCreate(name, 0, handle);
  if (error != platform::kOk) return error;
  uint32_t done = 0;
  int writeError = 0;
  common::BlockWrite(handle, bytes, done, writeError);
  if (writeError == 0) writeError = common::FileFlush(handle);
  // The close is an argument, so it runs even after a failed write or flush and the handle is not
  // left open.
  writeError = common::FirstError(writeError, common::FileClose(handle));
  // The new file's directory entry on the disk before anything relies on it.
  if (writeError == 0) writeError = FlushDirectoryOf(name);
  // A half-made file must go: the next run would find it there and leave it alone as if it were
  // whole.
  if (writeError != 0) return common::FirstError(writeError, common::FileDelete(name));
  result.made.emplace_back(name);
  return 0;
}

void Merge(SetupResult& into, const SetupResult& from) {
  into.made.insert(into.made.end(), from.made.begin(), from.made.end());
  if (!from.done) {
    into.done = false;
    into.failure = from.failure;
  }
}

SetupResult Rebuilt(const std::vector<std::string>& which) {
  SetupResult result;
  RebuildResult rebuilt = RebuildIndexFiles(which);
  if (!rebuilt.done) {
    result.done = false;
    result.failure = rebuilt.failure;
    return result;
  }
  // An empty list stands for all the index files, so the names told are then the full set.
  result.made = which.empty() ? IndexFileNames() : which;
  return result;
}

}  // namespace

bool FileMissing(std::string_view name) {
  int handle = -1;
  int error = common::FileOpen(name, platform::Access::kRead, handle);
  if (error == platform::kOk) error = common::FileClose(handle);
  return error == platform::kFileNotFound;
}

CustomerRecord HeaderCustomerRecord() {
  CustomerRecord record = BlankCustomerRecord();
  record.CustLastName = std::string(kHeaderMarker);
  record.CustLastSale = kNoDate;
  return record;
}

InvoiceRecord HeaderInvoiceRecord() {
  InvoiceRecord record = BlankInvoiceRecord();
  record.InvCustName = std::string(kHeaderMarker);
  record.InvDate = kNoDate;
  record.InvPaidDate = kNoDate;
  return record;
}

SetupResult CreateMissingRecordFiles() {
  SetupResult result;
  CustomerBytes customer = EncodeCustomerRecord(HeaderCustomerRecord());
  InvoiceBytes invoice = EncodeInvoiceRecord(HeaderInvoiceRecord());
  // Follows the file at hand, so that the failure below names the one that could not be made.
  const char* name = kCustomerFile;
  int error = CreateIfMissing(name, customer, result);
  if (error == 0) {
    name = kInvoiceFile;
    error = CreateIfMissing(name, invoice, result);
  }
  if (error != 0) {
    result.done = false;
    result.failure = std::string("cannot create ") + name + " (error " + std::to_string(error) + ")";
  }
  return result;
}

SetupResult BuildMissingIndexFiles() {
  std::vector<std::string> missing = MissingIndexFiles();
  // Without this return the empty list would reach Rebuilt, where it means every index, and sound
  // files would be rebuilt.
  if (missing.empty()) return {};
  return Rebuilt(missing);
}

bool DataFilesNeedPreparing() {
  if (!MissingIndexFiles().empty()) return true;
  for (const char* name : {kCustomerFile, kInvoiceFile}) {
    if (FileMissing(name)) return true;
  }
  return false;
}

SetupResult PrepareDataFiles() {
  SetupResult result = CreateMissingRecordFiles();
  if (!result.done) return result;
  if (!MissingIndexFiles().empty()) Merge(result, Rebuilt({}));
  return result;
}

}  // namespace store
