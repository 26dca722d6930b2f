/*
 * Steps through an index under a limit on the number of steps and tells a normal end from a
 * damaged file. Start has to come before Next, and every result passes through the global
 * FileStatus.
 */
#include "store/lists/list_walk.h"

#include "store/index/index_check.h"
#include "store/records/record_files.h"

namespace store::lists {

ListWalk::ListWalk(IndexFile& index, std::string_view fileName, int32_t recordCount)
    : index_(index), fileName_(fileName), recordCount_(recordCount) {}

void ListWalk::Start(std::string_view key, int32_t& recordNumber) {
  steps_ = 0;
  ended_ = damaged_ = false;
  FileStatus = IndexFind(index_, key, recordNumber);
  // A start key that is not in the index is no fault: the walk goes on from the place where the
  // search ended.
  if (FileStatus != kIndexOk && FileStatus != kKeyNotFound) ended_ = damaged_ = true;
}

bool ListWalk::Next(std::string& key, int32_t& recordNumber) {
  if (ended_) return false;
  ++steps_;
  FileStatus = IndexNext(index_, key, recordNumber);
  if (FileStatus != kIndexOk) {
    ended_ = true;
    damaged_ = FileStatus != kKeyNotFound;
    return false;
  }
  // With 3 records a fourth entry ends the walk, but does not count as damage.
  if (steps_ > recordCount_) {
    ended_ = true;
    return false;
  }
  return true;
}

std::vector<std::string> DamagedIndexProblems(std::string_view fileName) {
  const int keyLength = fileName == kCustNumbFile || fileName == kInvNumbFile ? kNumberKeyLength : kNameKeyLength;
  const std::string prefix = std::string(fileName) + ": ";
  IndexCheckResult check =
      CheckIndexFile(fileName, keyLength, kIndexOrder, kIndexPathDepth, [](std::string_view, int32_t) {});
  std::vector<std::string> lines;
  if (!check.readable) {
    lines.push_back(prefix + "cannot be read");
    return lines;
  }
  for (const std::string& problem : check.problems) lines.push_back(prefix + problem);
  // FileStatus is still the walk's result only if no other store call has replaced it since.
  if (lines.empty()) lines.push_back(prefix + "the walk of the index failed (result " + std::to_string(FileStatus) + ")");
  return lines;
}

}  // namespace store::lists
