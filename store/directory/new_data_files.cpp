#include "store/directory/new_data_files.h"

#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/replace_files.h"
#include "store/records/record_files.h"

namespace store {

std::string PutNewDataFilesInPlace(const BuildOptions& how) {
  RebuildResult rebuilt = BuildNewIndexFiles({}, RecordSources{kNewCustomerFile, kNewInvoiceFile}, how);
  if (!rebuilt.done) return rebuilt.failure;
  return PutBuiltDataFilesInPlace();
}

std::string PutBuiltDataFilesInPlace() {
  std::vector<FileMove> moves{{kNewCustomerFile, kCustomerFile}, {kNewInvoiceFile, kInvoiceFile}};
  for (const std::string& index : IndexFileNames()) moves.push_back({NewIndexFileName(index), index});
  int error = ReplaceFiles(moves);
  if (error == platform::kOk) return {};
  std::vector<FileMove> left;
  if (ReadReplacementList(left) == ReplacementList::kWhole) {
    return "the new data files are not all in place (" + common::DosErrorText(kCustomerFile, error) +
           "); the next start of a program of the suite puts them there";
  }
  for (const std::string& index : IndexFileNames()) common::FileDelete(NewIndexFileName(index));
  return "cannot put the new data files in place (" + common::DosErrorText(kReplacementList, error) + ")";
}

}  // namespace store
