// The index file byte for byte: the header, the first node, the root split of 41 ascending keys,
// borrowing and merging on delete, the free list, searches and the walk.
#include <gtest/gtest.h>

#include "store/index/btree_index.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::IndexFixture;
using store_testing::Le16;
using store_testing::Le32;
using store_testing::NumberedKey;
using store_testing::NumberedKeys;
using store_testing::Padded;

std::string Header(uint32_t end, uint32_t root, uint32_t free, uint16_t keyLength, uint16_t order) {
  return Le32(end) + Le32(root) + Le32(free) + Le16(keyLength) + Le16(order);
}

TEST(IndexLayout, NewFileIsAnEmptyHeader) {
  IndexFixture f;
  EXPECT_EQ(f.Bytes(), Header(16, 0, 0, 34, 20));
  IndexFixture numbers(4, 20, 6, "NUMB.NDX");
  EXPECT_EQ(numbers.Bytes(), Header(16, 0, 0, 4, 20));
}

TEST(IndexLayout, FirstInsertMakesTheRootAtSixteen) {
  IndexFixture f;
  f.Insert(Padded("SMITH"), 12);
  std::string node = Le32(16) + Le32(0) + Le16(1) + Padded("SMITH") + Le32(12) + Le32(0);
  node.resize(1690, '\0');
  EXPECT_EQ(f.Bytes(), Header(16 + 1690, 16, 0, 34, 20) + node);
}

TEST(IndexLayout, NumberKeysAreTheirFourBytes) {
  IndexFixture f(4, 20, 6, "NUMB.NDX");
  f.Insert(Le32(27), 3);
  std::string node = Le32(16) + Le32(0) + Le16(1) + Le32(27) + Le32(3) + Le32(0);
  node.resize(490, '\0');
  EXPECT_EQ(f.Bytes(), Header(16 + 490, 16, 0, 4, 20) + node);
}

TEST(IndexLayout, FortyOneAscendingKeysSplitTheRoot) {
  IndexFixture f;
  for (int n = 1; n <= 41; ++n) f.Insert(NumberedKey(n), n);
  store_testing::ExpectFortyOneKeyTree(f);
  EXPECT_EQ(f.LeftChildOf(f.NodeAt(1)), 0u);
  EXPECT_TRUE(f.Check().problems.empty());
}

TEST(IndexLayout, DuplicateKeyGivesTheExistingRecordAndChangesNothing) {
  IndexFixture f;
  f.Insert(Padded("JONES"), 7);
  std::string before = f.Bytes();
  int32_t existing = 0;
  EXPECT_EQ(store::IndexInsert(f.index, "JONES", 99, &existing), store::kDuplicateKey);
  EXPECT_EQ(existing, 7);
  EXPECT_EQ(f.Bytes(), before);
}

// Deletes that underflow a node: the node contents that each case leaves. The trees are built from
// keys numbered 10, 20, ... 410 (root 210, left 10-200, right 220-410) plus extra keys.
TEST(IndexLayout, DeletesBorrowAndMerge) {
  struct Case {
    const char* name;
    std::vector<int> extra;   // inserted after the 41 keys
    int deleted;
    std::vector<int> root;    // the root's keys afterwards
    std::vector<int> left;    // the keys of the node at slot 0
    std::vector<int> right;   // the keys of the node at slot 1 (empty: not checked); after a merge
                              // it is on the free list with the entries it held when it was freed
  };
  auto range = [](int first, int last) {
    std::vector<int> keys;
    for (int n = first; n <= last; n += 10) keys.push_back(n);
    return keys;
  };
  auto join = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case kCases[] = {
      // The left node falls to 19; the right sibling has 24: it gives the separator and two keys.
      {"borrow from the right", {411, 412, 413, 414}, 10, {240}, range(20, 230),
       join(range(250, 410), {411, 412, 413, 414})},
      // The right node (last child) falls to 19; the left sibling has 24.
      {"borrow from the left", {1, 2, 3, 4}, 220, {180}, join({1, 2, 3, 4}, range(10, 170)),
       join(range(190, 210), range(230, 410))},
      // Both have 20: they merge, the root empties and the merged node becomes the root. The freed
      // right node of the second case counts the separator put in front of its 19 keys.
      {"merge with the right sibling", {}, 10, join(range(20, 210), range(220, 410)), {}, range(220, 410)},
      {"merge into the left sibling", {}, 220, join(range(10, 210), range(230, 410)), {},
       join({210}, range(230, 410))},
  };
  for (const Case& c : kCases) {
    IndexFixture f;
    for (int n = 10; n <= 410; n += 10) f.Insert(NumberedKey(n), n);
    for (int n : c.extra) f.Insert(NumberedKey(n), n);
    f.Delete(NumberedKey(c.deleted));
    std::vector<std::string> root, left, right;
    for (int n : c.root) root.push_back(NumberedKey(n));
    for (int n : c.left) left.push_back(NumberedKey(n));
    for (int n : c.right) right.push_back(NumberedKey(n));
    EXPECT_EQ(f.KeysOf(f.Root()), root) << c.name;
    if (!left.empty()) {
      EXPECT_EQ(f.KeysOf(f.NodeAt(0)), left) << c.name;
    }
    if (!right.empty()) {
      EXPECT_EQ(f.KeysOf(f.NodeAt(1)), right) << c.name;
    }
    EXPECT_TRUE(f.Check().problems.empty()) << c.name;
  }
}

TEST(IndexLayout, MergedRootGoesOnTheFreeListAndIsTakenFirst) {
  IndexFixture f;
  for (int n = 1; n <= 41; ++n) f.Insert(NumberedKey(n), n);
  f.Delete(NumberedKey(1));
  // The merged left node is the root; the old root heads the free list, then the right node.
  EXPECT_EQ(f.Root(), f.NodeAt(0));
  EXPECT_EQ(f.FreeHead(), f.NodeAt(2));
  EXPECT_EQ(f.LeftChildOf(f.NodeAt(2)), f.NodeAt(1));
  EXPECT_EQ(f.LeftChildOf(f.NodeAt(1)), 0u);
  uint32_t end = f.End();
  // The root holds 40 keys: one more splits it, taking both free nodes and growing nothing.
  f.Insert(NumberedKey(100), 100);
  EXPECT_EQ(f.End(), end);
  EXPECT_EQ(f.FreeHead(), 0u);
  EXPECT_EQ(f.Root(), f.NodeAt(1));
  EXPECT_EQ(f.ChildOf(f.Root(), 0), f.NodeAt(2));
}

// The old root, once freed, must not be read through a stale copy of it: the next allocations
// would follow its old child pointer as the free list and overwrite the live root.
TEST(IndexLayout, CollapsedTreeTakesInsertsAgain) {
  IndexFixture f(34, 2, 6);
  std::vector<std::string> keys = NumberedKeys(1, 60);
  for (size_t i = 0; i < keys.size(); ++i) f.Insert(keys[i], static_cast<int32_t>(i));
  for (size_t i = 0; i + 1 < keys.size(); ++i) f.Delete(keys[i]);
  for (int n = 100; n < 160; ++n) f.Insert(NumberedKey(n), n);
  store::IndexCheckResult check = f.Check();
  EXPECT_TRUE(check.problems.empty()) << (check.problems.empty() ? "" : check.problems.front());
  EXPECT_EQ(check.entries.size(), 61u);
}

TEST(IndexLayout, DeletingTheOnlyKeyEmptiesTheTreeAndKeepsTheLength) {
  IndexFixture f;
  f.Insert(Padded("ONLY"), 1);
  f.Delete(Padded("ONLY"));
  EXPECT_EQ(f.Root(), 0u);
  EXPECT_EQ(f.FreeHead(), 16u);
  EXPECT_EQ(f.Bytes().size(), 16u + 1690u);
  int32_t record = 0;
  EXPECT_EQ(store::IndexFind(f.index, "ONLY", record), store::kKeyNotFound);
  f.Insert(Padded("AGAIN"), 2);
  EXPECT_EQ(f.Root(), 16u);
  EXPECT_EQ(f.Bytes().size(), 16u + 1690u);
}

TEST(IndexSearch, ExactPrefixAndWalk) {
  IndexFixture f;
  for (const char* name : {"ADAMS", "SMALL", "SMITH", "SMITHERS", "TAYLOR"}) f.Insert(Padded(name), name[1]);
  int32_t record = 0;
  // An exact search pads the name with blanks.
  EXPECT_EQ(store::IndexFind(f.index, "SMITH", record), 0);
  EXPECT_EQ(record, 'M');
  // A prefix search finds the first key that begins with the letters and hands it back whole.
  std::string key = "SMI";
  EXPECT_EQ(store::IndexFindPrefix(f.index, 3, key, record), 0);
  EXPECT_EQ(key, Padded("SMITH"));
  key = "SMZ";
  EXPECT_EQ(store::IndexFindPrefix(f.index, 3, key, record), store::kKeyNotFound);
  // After a failed search the walk starts at the first greater key and ends with 1.
  EXPECT_EQ(store::IndexFind(f.index, "SMI", record), store::kKeyNotFound);
  std::vector<std::string> walked;
  while (store::IndexNext(f.index, key, record) == 0) walked.push_back(key);
  EXPECT_EQ(walked, (std::vector<std::string>{Padded("SMITH"), Padded("SMITHERS"), Padded("TAYLOR")}));
  EXPECT_EQ(store::IndexNext(f.index, key, record), store::kKeyNotFound);
}

}  // namespace
