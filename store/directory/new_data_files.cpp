/*
 * Builds indexes from new record files and swaps both in for the live ones. A failed build returns
 * before any live file is moved. Otherwise all the moves go to ReplaceFiles as one list, and after
 * an error the replacement list, read back, decides whether the change is still pending or was
 * dropped. The string functions turn that outcome into a message, empty on success.
 */
#include "store/directory/new_data_files.h"

#include <vector>

#include "common/console.h"
#include "platform/platform.h"
#include "store/directory/replace_files.h"
#include "store/records/record_files.h"

namespace store {
namespace {

// The new record files and the new indexes (built whole as NAME.NEW) put in place as one
// replacement.
PutInPlaceResult ReplaceByNewFiles(const std::vector<NewRecordFile>& records, const std::vector<std::string>& built) {
  PutInPlaceResult result;
  std::vector<FileMove> moves;
  for (const NewRecordFile& record : records) moves.push_back({record.newName, record.name});
  for (const std::string& index : built) moves.push_back({NewIndexFileName(index), index});
  result.error = ReplaceFiles(moves);
  if (result.error == platform::kOk) return result;
  std::vector<FileMove> left;
  // A whole list means the moves will still be finished later, so the NAME.NEW files must stay:
  // they are what those moves rename.
  if (ReadReplacementList(left) == ReplacementList::kWhole) {
    result.outcome = PutInPlaceResult::Outcome::kNotAllInPlace;
    return result;
  }
  for (const std::string& index : built) common::FileDelete(NewIndexFileName(index));
  result.outcome = PutInPlaceResult::Outcome::kNotReplaced;
  return result;
}

const std::vector<NewRecordFile>& BothRecordFiles() {
  static const std::vector<NewRecordFile> files{{kNewCustomerFile, kCustomerFile}, {kNewInvoiceFile, kInvoiceFile}};
  return files;
}

// What became of all seven new data files: empty when they are in place.
std::string DataFilesOutcome(const PutInPlaceResult& put) {
  switch (put.outcome) {
    case PutInPlaceResult::Outcome::kInPlace:
      return {};
    case PutInPlaceResult::Outcome::kBuildFailed:
      return put.failure;
    case PutInPlaceResult::Outcome::kNotAllInPlace:
      return "the new data files are not all in place (" + common::DosErrorText(kCustomerFile, put.error) +
             "); the next start of a program of the suite puts them there";
    case PutInPlaceResult::Outcome::kNotReplaced:
      break;
  }
  return "cannot put the new data files in place (" + common::DosErrorText(kReplacementList, put.error) + ")";
}

}  // namespace

PutInPlaceResult PutNewFilesInPlace(const std::vector<NewRecordFile>& records, const std::vector<std::string>& indexes,
                                    const RecordSources& from, const BuildOptions& how) {
  RebuildResult rebuilt = BuildNewIndexFiles(indexes, from, how);
  if (!rebuilt.done) {
    PutInPlaceResult result;
    result.outcome = PutInPlaceResult::Outcome::kBuildFailed;
    result.failure = rebuilt.failure;
    return result;
  }
  // To the builder an empty list means all five indexes, but here it would give no index moves, so
  // the names are filled in: with both record files, 2 + 5 = 7 moves.
  return ReplaceByNewFiles(records, indexes.empty() ? IndexFileNames() : indexes);
}

std::string PutNewDataFilesInPlace(const BuildOptions& how) {
  return DataFilesOutcome(PutNewFilesInPlace(BothRecordFiles(), {}, RecordSources{kNewCustomerFile, kNewInvoiceFile}, how));
}

// Nothing is built here, so kBuildFailed cannot arise; on kNotReplaced the indexes the caller
// built are deleted.
std::string PutBuiltDataFilesInPlace() { return DataFilesOutcome(ReplaceByNewFiles(BothRecordFiles(), IndexFileNames())); }

}  // namespace store
