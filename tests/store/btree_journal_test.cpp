// The undo journal beside an index file: an update cut short is put back at the next open, byte for
// byte; a journal cut short itself, or one of another index, is left alone; an update leaves no
// journal behind.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "store/index/btree_index.h"
#include "tests/store/index_fixture.h"

namespace {

using store_testing::IndexFixture;
using store_testing::Le32;
using store_testing::NumberedKey;

// The journal's check sum: FNV-1a over 64-bit words, then the remaining bytes, folded to 32 bits.
uint32_t Checksum(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// A journal that puts back the given nodes (position, bytes) and header.
std::string Journal(const std::string& header, const std::vector<std::pair<uint32_t, std::string>>& nodes) {
  std::string body = header;
  for (const auto& [position, bytes] : nodes) body += Le32(position) + bytes;
  return Le32(1) + Le32(static_cast<uint32_t>(nodes.size())) + Le32(Checksum(body)) + body;
}

struct CutShort {
  std::string before;  // the index file before an insert
  std::string after;   // and after it
  std::string journal;
};

// An insert into a one-node index: the journal that it would have written.
CutShort MakeCutShort(IndexFixture& f) {
  for (int n = 1; n <= 5; ++n) f.Insert(NumberedKey(n * 10), n);
  CutShort cut;
  cut.before = f.Bytes();
  f.Insert(NumberedKey(25), 99);
  cut.after = f.Bytes();
  cut.journal = Journal(cut.before.substr(0, 16), {{16, cut.before.substr(16, 1690)}});
  return cut;
}

TEST(IndexJournal, AnUpdateCutShortIsPutBackAtTheNextOpen) {
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  EXPECT_FALSE(f.session.dir.Exists("TEST.JNL"));
  // Stopped with the node written in part: its first 700 bytes new, the rest old.
  f.session.dir.Write("TEST.NDX", cut.after.substr(0, 716) + cut.before.substr(716));
  f.session.dir.Write("TEST.JNL", cut.journal);
  EXPECT_FALSE(f.Check().problems.empty());
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  EXPECT_EQ(f.Bytes(), cut.before);
  int32_t record = 0;
  EXPECT_EQ(store::IndexFind(f.index, NumberedKey(25), record), store::kKeyNotFound);
  EXPECT_EQ(store::IndexFind(f.index, NumberedKey(50), record), 0);
  store::IndexClose(f.index);
  EXPECT_FALSE(f.session.dir.Exists("TEST.JNL"));
  EXPECT_TRUE(f.Check().problems.empty());
}

TEST(IndexJournal, JournalsThatDoNotHoldAWholeUpdateAreLeftAlone) {
  struct Case {
    const char* name;
    std::function<std::string(const CutShort&)> journal;
  };
  const Case kCases[] = {
      {"cut short while it was written", [](const CutShort& c) { return c.journal.substr(0, 900); }},
      {"a byte changed", [](const CutShort& c) { std::string j = c.journal; j[500] ^= 1; return j; }},
      {"cleared", [](const CutShort& c) { return Le32(0) + c.journal.substr(4); }},
      {"of an index with 4-byte keys",
       [](const CutShort& c) {
         std::string header = c.before.substr(0, 12) + std::string("\x04\x00\x14\x00", 4);
         return Journal(header, {{16, c.before.substr(16, 1690)}});
       }},
  };
  for (const Case& c : kCases) {
    IndexFixture f;
    CutShort cut = MakeCutShort(f);
    store::IndexClose(f.index);
    f.session.dir.Write("TEST.JNL", c.journal(cut));
    ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0) << c.name;
    EXPECT_EQ(f.Bytes(), cut.after) << c.name;
  }
}

// The file check names a journal exactly when the next open would put its nodes back.
TEST(IndexJournal, TheCheckNamesAnUpdateThatTheOpenPutsBack) {
  const std::string kPending =
      "an update was cut short: TEST.JNL holds the nodes to put back, which the next open of the index does";
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  f.session.dir.Write("TEST.JNL", cut.journal);
  EXPECT_EQ(f.Check().problems, std::vector<std::string>{kPending});
  // A whole journal of an index with 4-byte keys: the open leaves it alone, and so does the check.
  std::string header = cut.before.substr(0, 12) + std::string("\x04\x00\x14\x00", 4);
  f.session.dir.Write("TEST.JNL", Journal(header, {{16, cut.before.substr(16, 1690)}}));
  EXPECT_TRUE(f.Check().problems.empty());
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  EXPECT_EQ(f.Bytes(), cut.after);
}

TEST(IndexJournal, ANewIndexDoesNotTakeTheJournalOfOneThatWasDeleted) {
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  f.session.dir.Write("TEST.JNL", cut.journal);
  std::remove(f.session.dir.File("TEST.NDX").c_str());
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  EXPECT_FALSE(f.session.dir.Exists("TEST.JNL"));
  EXPECT_EQ(f.Bytes().size(), 16u);
}

}  // namespace
