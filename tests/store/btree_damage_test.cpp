// Damaged index files give result codes: the open refuses a bad header, and a walk over a bad node
// ends with an error instead of reading outside the file, looping or crashing. Inserts and deletes
// on them end too.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "store/index/btree_index.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::IndexFixture;
using store_testing::Le16;
using store_testing::Le32;
using store_testing::NumberedKey;
using store_testing::Read32;

constexpr int kKeyLength = 34;
constexpr int kOrder = 2;
constexpr size_t kEntry = kKeyLength + 8;

struct Layout {
  uint32_t root = 0;
  uint32_t inner = 0;  // an inner node below the root
  uint32_t leaf = 0;   // its leftmost child, a leaf
};

void Put(std::string& bytes, size_t at, const std::string& value) { bytes.replace(at, value.size(), value); }

TEST(IndexDamage, BadFilesGiveResultCodes) {
  struct Case {
    const char* name;
    std::function<void(std::string&, const Layout&)> damage;
    bool openFails;  // else a walk over all keys must end with an error (2 to 7)
  };
  const Case kCases[] = {
      {"file shorter than a header", [](std::string& b, const Layout&) { b.resize(7); }, true},
      {"header of another key length", [](std::string& b, const Layout&) { Put(b, 12, Le16(4)); }, true},
      {"header of another order", [](std::string& b, const Layout&) { Put(b, 14, Le16(20)); }, true},
      {"root past the end", [](std::string& b, const Layout&) { Put(b, 4, Le32(Read32(b, 0) + 1000)); }, true},
      {"root inside a node", [](std::string& b, const Layout& l) { Put(b, 4, Le32(l.root + 3)); }, true},
      {"count above 2 x order", [](std::string& b, const Layout& l) { Put(b, l.leaf + 8, Le16(5)); }, false},
      {"huge count in the root", [](std::string& b, const Layout& l) { Put(b, l.root + 8, Le16(65535)); }, false},
      {"child past the end", [](std::string& b, const Layout& l) { Put(b, l.inner + 4, Le32(1u << 30)); }, false},
      {"child inside a node", [](std::string& b, const Layout& l) { Put(b, l.inner + 4, Le32(l.leaf + 10)); }, false},
      {"child pointing back at the root", [](std::string& b, const Layout& l) { Put(b, l.inner + 4, Le32(l.root)); },
       false},
      {"node holding a wrong position", [](std::string& b, const Layout& l) { Put(b, l.leaf, Le32(l.inner)); },
       false},
      {"keys out of order",
       [](std::string& b, const Layout& l) {
         std::string first = b.substr(l.leaf + 10, kKeyLength);
         Put(b, l.leaf + 10, b.substr(l.leaf + 10 + kEntry, kKeyLength));
         Put(b, l.leaf + 10 + kEntry, first);
       },
       false},
      {"last node cut short", [](std::string& b, const Layout&) { b.resize(b.size() - 100); }, false},
  };
  for (const Case& c : kCases) {
    std::string bytes;
    Layout layout;
    {
      IndexFixture f(kKeyLength, kOrder, 6);
      for (int n = 1; n <= 60; ++n) f.Insert(NumberedKey(n), n);
      // Down the leftmost path: the last inner node and its leaf.
      layout.root = f.Root();
      layout.inner = layout.root;
      layout.leaf = f.LeftChildOf(layout.root);
      ASSERT_NE(layout.leaf, 0u);
      while (f.LeftChildOf(layout.leaf) != 0) {
        layout.inner = layout.leaf;
        layout.leaf = f.LeftChildOf(layout.leaf);
      }
      ASSERT_NE(layout.inner, layout.root);
      bytes = f.Bytes();
    }
    c.damage(bytes, layout);

    testing_support::Session session;
    session.dir.Write("BAD.NDX", bytes);
    store::IndexFile index;
    int open = store::IndexOpen(index, "BAD.NDX", kKeyLength, kOrder, 6);
    if (c.openFails) {
      EXPECT_EQ(open, store::kIndexFileProblem) << c.name;
      continue;
    }
    ASSERT_EQ(open, 0) << c.name;
    int32_t record = 0;
    std::string key;
    int code = store::IndexFind(index, "", record);
    int steps = 0;
    while (code <= 1 && steps < 1000) {
      code = store::IndexNext(index, key, record);
      ++steps;
      if (code == 1) break;
    }
    EXPECT_GE(code, 2) << c.name;
    EXPECT_LT(steps, 1000) << c.name;
    // Updates on the damaged file end with some result code.
    for (int n = 0; n <= 70; n += 7) {
      int32_t existing = 0;
      EXPECT_LE(store::IndexInsert(index, NumberedKey(n * 3), n, &existing), 7) << c.name;
      EXPECT_LE(store::IndexDelete(index, NumberedKey(n), record), 7) << c.name;
    }
    store::IndexClose(index);
    // The check names the damage.
    EXPECT_FALSE(store::CheckIndexFile("BAD.NDX", kKeyLength, kOrder, 6).problems.empty()) << c.name;
  }
}

// A header whose end position lies far past the end of the file (here near 2 GB): an insert that
// needs a new node gives 4 instead of writing there, and the check reads the file node by node.
TEST(IndexDamage, AnEndPositionPastTheFileNeverGrowsIt) {
  IndexFixture f(kKeyLength, kOrder, 6);
  for (int n = 1; n <= 60; ++n) f.Insert(NumberedKey(2 * n), n);
  store::IndexClose(f.index);
  std::string bytes = f.Bytes();
  const uint32_t kFarEnd = 16 + 12000000u * static_cast<uint32_t>(f.NodeSize());
  Put(bytes, 0, Le32(kFarEnd));
  f.session.dir.Write("TEST.NDX", bytes);
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", kKeyLength, kOrder, 6), 0);
  int refused = 0;
  for (int n = 1; n <= 60; ++n) {
    int code = store::IndexInsert(f.index, NumberedKey(2 * n + 1), n);
    if (code == store::kIndexFileProblem) ++refused;
    EXPECT_TRUE(code == 0 || code == store::kIndexFileProblem) << n << ": " << code;
    ASSERT_EQ(f.Bytes().size(), bytes.size()) << n;
  }
  EXPECT_GT(refused, 0);
  store::IndexClose(f.index);
  EXPECT_EQ(f.Check().problems.front(), "the end position " + std::to_string(kFarEnd) +
                                            " lies beyond the end of the file (" + std::to_string(bytes.size()) +
                                            " bytes)");
  // The same tree in a file that really is that long, nearly all of it a hole.
  std::filesystem::resize_file(f.session.dir.File("TEST.NDX"), kFarEnd);
  store::IndexCheckResult check = f.Check();
  ASSERT_TRUE(check.readable);
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_NE(check.problems[0].find(" node(s) neither in the tree nor on the free list"), std::string::npos);
}

// An open index whose nodes come through the mapping of its file, cut shorter underneath by
// someone else: every operation gives a result code (never a fault), and a file put back whole
// reads as before.
TEST(IndexDamage, AFileCutShorterUnderneathGivesResultCodes) {
  IndexFixture f(kKeyLength, kOrder, 6);
  f.session.host.options().mappedFiles = true;
  for (int n = 1; n <= 200; ++n) f.Insert(NumberedKey(2 * n), n);
  std::string whole = f.Bytes();
  int32_t record = 0;
  ASSERT_EQ(store::IndexFind(f.index, NumberedKey(100), record), 0);
  ASSERT_TRUE(f.index.mapped);
  std::filesystem::resize_file(f.session.dir.File("TEST.NDX"), 16 + static_cast<size_t>(f.NodeSize()));
  int found = 0;
  for (int n = 2; n <= 400; n += 2) {
    int code = store::IndexFind(f.index, NumberedKey(n), record);
    EXPECT_TRUE(code == 0 || code == store::kIndexFileProblem) << n << ": " << code;
    found += code == 0 ? 1 : 0;
  }
  EXPECT_LT(found, 200);
  std::string key;
  store::IndexFind(f.index, "", record);
  int code = 0;
  for (int steps = 0; steps < 500 && code == 0; ++steps) code = store::IndexNext(f.index, key, record);
  EXPECT_EQ(code, store::kGeneralIoError);
  EXPECT_NE(store::IndexInsert(f.index, NumberedKey(401), 401), 0);
  EXPECT_NE(store::IndexDelete(f.index, NumberedKey(300), record), 0);
  f.session.dir.Write("TEST.NDX", whole);
  ASSERT_EQ(store::IndexFind(f.index, NumberedKey(300), record), 0);
  EXPECT_EQ(record, 150);
}

TEST(IndexDamage, OperationsOnAnIndexThatIsNotOpen) {
  testing_support::Session session;
  store::IndexFile index;
  int32_t record = 0;
  std::string key = "X";
  EXPECT_EQ(store::IndexFind(index, "X", record), store::kIndexFileProblem);
  EXPECT_EQ(store::IndexFindPrefix(index, 1, key, record), store::kIndexFileProblem);
  EXPECT_EQ(store::IndexNext(index, key, record), store::kKeyNotFound);
  EXPECT_EQ(store::IndexInsert(index, "X", 1), store::kIndexFileProblem);
  EXPECT_EQ(store::IndexDelete(index, "X", record), store::kIndexFileProblem);
  EXPECT_EQ(store::IndexClose(index), 0);
}

TEST(IndexDamage, AFileThatCannotBeOpenedIsNotCreatedAfresh) {
  testing_support::Session session;
  session.dir.Subdirectory("CUSTNAME.NDX");  // a name that exists but is no file
  store::IndexFile index;
  EXPECT_EQ(store::IndexOpen(index, "CUSTNAME.NDX", 34, 20, 6), store::kCannotCreateIndex);
}

}  // namespace
