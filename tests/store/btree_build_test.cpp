// IndexBuild: a new index filled from its sorted keys in one pass. The shape it gives (which keys
// go to which node), that every size gives a sound tree with every node slot in it and no free
// list, and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "store/index/btree_index.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::IndexFixture;
using store_testing::NumberedKey;
using store_testing::NumberedKeys;

// Key n: the numbered text key, or for 4-byte keys the number's bytes, highest first, so that
// keys sort as their numbers.
std::string KeyOf(int n, size_t keyLength) {
  if (keyLength != 4) return NumberedKey(n, keyLength);
  std::string key = store_testing::Le32(static_cast<uint32_t>(n));
  return std::string(key.rbegin(), key.rend());
}

// The entries of the keys first..last, record n for key n.
std::vector<uint8_t> Entries(int first, int last, size_t keyLength = 34) {
  std::vector<uint8_t> entries;
  for (int n = first; n <= last; ++n) {
    std::string entry = KeyOf(n, keyLength) + store_testing::Le32(static_cast<uint32_t>(n));
    entries.insert(entries.end(), entry.begin(), entry.end());
  }
  return entries;
}

// An index made new by IndexCreate in the fixture's place.
void MakeNew(IndexFixture& f) {
  ASSERT_EQ(store::IndexClose(f.index), 0);
  ASSERT_EQ(std::remove(f.session.dir.File(f.name).c_str()), 0);
  ASSERT_EQ(store::IndexCreate(f.index, f.name, f.keyLength, f.order, f.pathDepth), 0);
}

TEST(IndexBuild, FortyOneKeysMakeTheTreeTheInsertsMake) {
  IndexFixture f;
  MakeNew(f);
  ASSERT_EQ(store::IndexBuild(f.index, Entries(1, 41)), 0);
  store_testing::ExpectFortyOneKeyTree(f);
}

// A hundred keys: two leaves of 40 would leave the third too small, so four leaves about four
// fifths full share them, children first, the root last.
TEST(IndexBuild, LeavesAreFilledToAboutFourFifths) {
  IndexFixture f;
  MakeNew(f);
  ASSERT_EQ(store::IndexBuild(f.index, Entries(1, 100)), 0);
  uint32_t root = f.NodeAt(4);
  EXPECT_EQ(f.Root(), root);
  EXPECT_EQ(f.End(), f.NodeAt(5));
  EXPECT_EQ(f.KeysOf(root), (std::vector<std::string>{NumberedKey(26), NumberedKey(51), NumberedKey(76)}));
  EXPECT_EQ(f.LeftChildOf(root), f.NodeAt(0));
  EXPECT_EQ(f.KeysOf(f.NodeAt(0)), NumberedKeys(1, 25));
  EXPECT_EQ(f.KeysOf(f.NodeAt(1)), NumberedKeys(27, 50));
  EXPECT_EQ(f.KeysOf(f.NodeAt(3)), NumberedKeys(77, 100));
  EXPECT_EQ(f.ChildOf(root, 2), f.NodeAt(3));
  // The index works on as any other: a find, then the walk to the end.
  int32_t record = 0;
  EXPECT_EQ(store::IndexFind(f.index, NumberedKey(51), record), 0);
  EXPECT_EQ(record, 51);
  std::string key;
  EXPECT_EQ(store::IndexNext(f.index, key, record), 0);
  EXPECT_EQ(key, NumberedKey(52));
}

TEST(IndexBuild, EverySizeGivesASoundTree) {
  struct Shape {
    int keyLength, order, pathDepth, keys;
  };
  const Shape kShapes[] = {
      {34, 20, 6, 0},   {34, 20, 6, 1},    {34, 20, 6, 40},   {34, 20, 6, 81},    {34, 20, 6, 1681},
      {34, 20, 6, 1682}, {34, 20, 6, 30000}, {4, 20, 6, 5000},  {34, 2, 12, 1},     {34, 2, 12, 5},
      {34, 2, 12, 777},  {34, 1, 16, 300},   {4, 3, 12, 2000},
  };
  for (const Shape& shape : kShapes) {
    std::string trace = "order " + std::to_string(shape.order) + ", " + std::to_string(shape.keys) + " keys";
    SCOPED_TRACE(trace);
    IndexFixture f(shape.keyLength, shape.order, shape.pathDepth);
    MakeNew(f);
    ASSERT_EQ(store::IndexBuild(f.index, Entries(1, shape.keys, static_cast<size_t>(shape.keyLength))), 0);
    store::IndexCheckResult check = f.Check();
    EXPECT_TRUE(check.problems.empty()) << check.problems.front();
    ASSERT_EQ(check.entries.size(), static_cast<size_t>(shape.keys));
    for (int n = 1; n <= shape.keys; ++n) {
      ASSERT_EQ(check.entries[static_cast<size_t>(n - 1)].key, KeyOf(n, static_cast<size_t>(shape.keyLength)));
      ASSERT_EQ(check.entries[static_cast<size_t>(n - 1)].record, n);
    }
    EXPECT_EQ(f.FreeHead(), 0u);
    EXPECT_EQ(f.End(), f.Bytes().size());
  }
}

TEST(IndexBuild, RefusesWhatItCannotBuild) {
  IndexFixture f;
  // An index opened for updates (it keeps a journal) is not one to fill this way.
  EXPECT_EQ(store::IndexBuild(f.index, Entries(1, 3)), store::kIndexFileProblem);
  MakeNew(f);
  std::vector<uint8_t> backwards = Entries(2, 2);
  std::vector<uint8_t> first = Entries(1, 1);
  backwards.insert(backwards.end(), first.begin(), first.end());
  EXPECT_EQ(store::IndexBuild(f.index, backwards), store::kIndexFileProblem);
  std::vector<uint8_t> twice = Entries(1, 1);
  twice.insert(twice.end(), first.begin(), first.end());
  EXPECT_EQ(store::IndexBuild(f.index, twice), store::kIndexFileProblem);
  EXPECT_EQ(f.Bytes().size(), 16u);
  // Order 1 and a path of three levels hold at most 26 keys.
  IndexFixture small(34, 1, 4, "SMALL.NDX");
  MakeNew(small);
  EXPECT_EQ(store::IndexBuild(small.index, Entries(1, 27)), store::kTooManyRecords);
  EXPECT_EQ(store::IndexBuild(small.index, Entries(1, 26)), 0);
  EXPECT_TRUE(small.Check().problems.empty());
}

}  // namespace
