// The index walk of a list, as the printed reports walk: positioned with IndexFind, stepped with
// IndexNext over the program-wide store state (record_files.h) until the end of the index, and
// never more steps than the record file has records (the reports' guard against an index that
// does not end). A result other than 0 or 1 means that the index file is damaged: the walk ends
// there and says so, and the list that walked it is not complete.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/index/btree_index.h"

namespace store::lists {

class ListWalk {
 public:
  ListWalk(IndexFile& index, std::string_view fileName, int32_t recordCount);
  void Start(std::string_view key, int32_t& recordNumber);
  // The next entry: true with key and recordNumber set; false when the walk has ended.
  bool Next(std::string& key, int32_t& recordNumber);
  bool AllRecordsStepped() const { return steps_ >= recordCount_; }
  bool Damaged() const { return damaged_; }
  const std::string& FileName() const { return fileName_; }

 private:
  IndexFile& index_;
  std::string fileName_;
  int32_t recordCount_ = 0;
  int32_t steps_ = 0;
  bool ended_ = false;
  bool damaged_ = false;
};

// What kvdata check says of a damaged index file: each broken rule of the file on a line of its
// own, after the file's name ("ACCREC.NDX: ..."). A file whose layout breaks no rule but whose walk
// failed gets one line that says the walk could not go on.
std::vector<std::string> DamagedIndexProblems(std::string_view fileName);

}  // namespace store::lists
