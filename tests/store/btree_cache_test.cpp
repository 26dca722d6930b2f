// The nodes an open index keeps in memory never differ from the file: after an insert or delete
// whose writes fail from any one of them on (the disk full) or at that one only (a moment's
// trouble), every node held in memory is the file's bytes; and when the disk works again, the same
// open index finds and walks exactly the keys the file holds, as a fresh reading of the file shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/index/btree_index.h"
#include "store/index/index_check.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::NumberedKey;

// Every key of the open index by a walk from the start.
std::vector<store::IndexEntry> Walk(store::IndexFile& index) {
  std::vector<store::IndexEntry> entries;
  int32_t record = 0;
  std::string key;
  store::IndexFind(index, "", record);
  while (store::IndexNext(index, key, record) == 0) entries.push_back({key.substr(0, 34), record});
  return entries;
}

bool Same(const std::vector<store::IndexEntry>& a, const std::vector<store::IndexEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].record != b[i].record) return false;
  }
  return true;
}

// Keys 1 to 61 inserted in order leave [1-20] 21 [22-61]: key 62 splits the full right leaf.
// Keys 1 to 41 leave [1-20] 21 [22-41]: deleting key 5 merges the leaves into a new root.
struct Case {
  const char* name;
  int keys;
  bool insert;
  int key;
};

// The operation with write n failing (and, unless onlyOne, every write after it); false when the
// operation made fewer writes than n.
bool FailAt(const Case& c, int n, bool onlyOne) {
  store_testing::FailingSession session;
  store::IndexFile index;
  EXPECT_EQ(store::IndexOpen(index, "TEST.NDX", 34, 20, 6), 0);
  for (int k = 1; k <= c.keys; ++k) EXPECT_EQ(store::IndexInsert(index, NumberedKey(k), k), 0);
  EXPECT_EQ(Walk(index).size(), static_cast<size_t>(c.keys));  // every node in memory
  session.host.failWrite = session.host.writes + n;
  session.host.laterWrites = onlyOne ? testing_support::LaterWrites::kWhole : testing_support::LaterWrites::kNothing;
  int32_t record = 0;
  int code = c.insert ? store::IndexInsert(index, NumberedKey(c.key), c.key)
                      : store::IndexDelete(index, NumberedKey(c.key), record);
  bool failed = session.host.writes >= session.host.failWrite;
  session.host.failWrite = 0;
  if (!failed) {
    EXPECT_EQ(code, 0);
  }
  std::string bytes = session.dir.Read("TEST.NDX");
  for (size_t at = 16; at + 1690 <= bytes.size(); at += 1690) {
    const uint8_t* held = index.cache.Find(static_cast<uint32_t>(at));
    if (held != nullptr) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(held), 1690), bytes.substr(at, 1690)) << "node " << at;
    }
  }
  if (onlyOne) {
    // The update was undone, or went ahead whole without its journal.
    store::IndexCheckResult file = store::CheckIndexFile("TEST.NDX", 34, 20, 6);
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
    EXPECT_TRUE(Same(Walk(index), file.entries)) << "the open index and the file disagree";
    for (const store::IndexEntry& entry : file.entries) {
      EXPECT_EQ(store::IndexFind(index, entry.key, record), 0) << entry.key;
      EXPECT_EQ(record, entry.record);
    }
  }
  store::IndexClose(index);
  return failed;
}

TEST(IndexCache, AFailedWriteLeavesNoNodeTheFileDoesNotHold) {
  const Case kCases[] = {{"an insert that splits", 61, true, 62}, {"a delete that merges", 41, false, 5}};
  for (const Case& c : kCases) {
    for (bool onlyOne : {true, false}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(n) + (onlyOne ? " fails" : " on fail"));
        if (!FailAt(c, n, onlyOne)) break;
      }
    }
  }
}

}  // namespace
