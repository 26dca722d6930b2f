/*
 * Replaces record files in two steps: a new copy is made beside the current file, then the store
 * puts it in place with its indexes. Failures travel as text, empty meaning success, and the first
 * one stops the sequence, so a copy that could not be made never reaches the second step.
 */
#include "reconfigure/data_file_replace.h"

#include "common/console.h"
#include "platform/dos_errors.h"
#include "store/directory/data_setup.h"
#include "store/directory/settle_directory.h"
#include "store/records/record_files.h"

namespace reconfigure {

std::string SettleDataFiles() {
  // A replacement that was made is finished first; a save journal is then checked against the
  // files as they now are, and a save cut short is undone.
  store::SettleResult settled = store::SettleDataDirectory();
  if (!settled.leftovers.failure.empty()) return settled.leftovers.failure;
  if (!settled.save.done()) return "an unfinished invoice save cannot be undone: " + settled.save.failure;
  return {};
}

std::string EmptyBesideRecordFile(RecordFileKind kind) {
  if (std::string refused = store::RefusedReplacement(kind); !refused.empty()) return refused;
  const char* newFile = store::NewCopyName(kind);
  int error = 0;
  if (kind == RecordFileKind::kCustomers) {
    store::CustomerBytes bytes = store::EncodeCustomerRecord(store::HeaderCustomerRecord());
    error = common::ReplaceFileBytes(newFile, bytes);
  } else {
    store::InvoiceBytes bytes = store::EncodeInvoiceRecord(store::HeaderInvoiceRecord());
    error = common::ReplaceFileBytes(newFile, bytes);
  }
  if (error != platform::kOk) {
    // Clears away what a failed write may have left under the new name; error still holds the
    // write's own code for the message.
    common::FileDelete(newFile);
    return "cannot write " + std::string(newFile) + " (" + common::DosErrorText(newFile, error) + ")";
  }
  return {};
}

std::string RestoreRecordFile(std::string_view source, RecordFileKind kind) {
  if (std::string failure = CopyBesideRecordFile(source, kind); !failure.empty()) return failure;
  // Only this kind is listed, so the other record file is not part of the replacement.
  return PutRecordFilesInPlace({kind});
}

std::string EmptyRecordFile(RecordFileKind kind) {
  if (std::string failure = EmptyBesideRecordFile(kind); !failure.empty()) return failure;
  return PutRecordFilesInPlace({kind});
}

}  // namespace reconfigure
