// The undo journal beside an index file: an update cut short is put back at the next open, byte for
// byte; a journal that is not a whole update of this very file as it now is (cut short itself,
// another file's, of the older layout, of a file replaced since) is never put back; an update
// leaves no journal behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "store/index/btree_index.h"
#include "store/index/index_journal.h"
#include "tests/store/failing_disk.h"
#include "tests/store/index_fixture.h"

namespace {

using store::JournalState;
using store_testing::IndexFixture;
using store_testing::Journal;
using store_testing::Le32;
using store_testing::OlderJournal;
using store_testing::NumberedKey;

constexpr size_t kNode = 1690;

struct CutShort {
  std::string before;   // the index file before an insert
  std::string after;    // and after it
  std::string journal;  // the journal of that insert, built by hand
};

// An insert into a one-node index (its node at 16 changes, the header does not).
CutShort MakeCutShort(IndexFixture& f) {
  for (int n = 1; n <= 5; ++n) f.Insert(NumberedKey(n * 10), n);
  CutShort cut;
  cut.before = f.Bytes();
  f.Insert(NumberedKey(25), 99);
  cut.after = f.Bytes();
  cut.journal = Journal("TEST.NDX", cut.before.size(), cut.before.substr(0, 16), cut.after.substr(0, 16),
                        {{16, cut.before.substr(16, kNode), cut.after.substr(16, kNode)}});
  return cut;
}

TEST(IndexJournal, TheJournalOfAnUpdateCutShortHoldsTheLayoutAndIsPutBack) {
  std::string before, journal;
  CutShort cut;
  {
    IndexFixture whole;
    cut = MakeCutShort(whole);
  }
  {
    // The disk fills up at the node's write: the journal is whole, the node half written, and
    // the putting back fails too, so the journal stays as the update wrote it.
    store_testing::FailingSession session;
    store::IndexFile index;
    ASSERT_EQ(store::IndexOpen(index, "test.ndx", 34, 20, 6), 0);
    for (int n = 1; n <= 5; ++n) ASSERT_EQ(store::IndexInsert(index, NumberedKey(n * 10), n), 0);
    before = session.dir.Read("TEST.NDX");
    session.host.failWrite = session.host.writes + 2;
    EXPECT_EQ(store::IndexInsert(index, NumberedKey(25), 99), store::kGeneralIoError);
    store::IndexClose(index);
    journal = session.dir.Read("TEST.JNL");
    EXPECT_TRUE(journal == cut.journal) << "the name in capitals, the length, both headers, both images";
    EXPECT_NE(session.dir.Read("TEST.NDX"), before);
    EXPECT_EQ(store::IndexJournalState("TEST.NDX", 34, 20), JournalState::kToPutBack);
    // The next open puts the node back and removes the journal at the close.
    session.host.failWrite = 0;
    ASSERT_EQ(store::IndexOpen(index, "TEST.NDX", 34, 20, 6), 0);
    EXPECT_TRUE(session.dir.Read("TEST.NDX") == before);
    int32_t record = 0;
    EXPECT_EQ(store::IndexFind(index, NumberedKey(25), record), store::kKeyNotFound);
    EXPECT_EQ(store::IndexFind(index, NumberedKey(50), record), 0);
    store::IndexClose(index);
    EXPECT_FALSE(session.dir.Exists("TEST.JNL"));
  }
}

TEST(IndexJournal, OnlyAWholeJournalOfThisFileAsItIsIsPutBack) {
  struct Case {
    const char* name;
    std::function<std::string(const CutShort&)> journal;
    std::function<std::string(const CutShort&)> file;  // the index file beside it
    JournalState state;
    bool kept;  // the journal is still there after the index has been opened and closed
  };
  auto partly = [](const CutShort& c) { return c.after.substr(0, 716) + c.before.substr(716); };
  auto rename = [](const CutShort& c, const std::string& name) {
    return Journal(name, c.before.size(), c.before.substr(0, 16), c.after.substr(0, 16),
                   {{16, c.before.substr(16, kNode), c.after.substr(16, kNode)}});
  };
  const Case kCases[] = {
      {"this file's, its node written in part", [](const CutShort& c) { return c.journal; }, partly,
       JournalState::kToPutBack, false},
      {"cut short while it was written", [](const CutShort& c) { return c.journal.substr(0, 900); }, partly,
       JournalState::kCutShort, false},
      {"a byte changed", [](const CutShort& c) { std::string j = c.journal; j[500] ^= 1; return j; }, partly,
       JournalState::kCutShort, false},
      {"cleared", [](const CutShort& c) { return Le32(0) + c.journal.substr(4); }, partly, JournalState::kCleared,
       false},
      {"of another file beside it (a build of TEST.NEW)", [&](const CutShort& c) { return rename(c, "TEST.NEW"); },
       partly, JournalState::kOfAnotherFile, true},
      {"of the older layout, which names no file",
       [](const CutShort& c) { return OlderJournal(c.before.substr(0, 16), 16, c.before.substr(16, kNode)); },
       partly, JournalState::kOlderLayout, true},
      {"of an index with 4-byte keys",
       [](const CutShort& c) {
         std::string header = c.before.substr(0, 12) + std::string("\x04\x00\x14\x00", 4);
         return Journal("TEST.NDX", c.before.size(), header, header,
                        {{16, c.before.substr(16, 490), c.after.substr(16, 490)}});
       },
       partly, JournalState::kNotThisFile, true},
      {"of a file replaced since (another key in the node)", [](const CutShort& c) { return c.journal; },
       [](const CutShort& c) {
         std::string other = c.after;
         other[16 + 10 + 5 * 42] ^= 1;  // a key byte that the update neither had nor wrote
         return other;
       },
       JournalState::kNotThisFile, true},
      {"of a file that was longer before the update", [](const CutShort& c) { return c.journal; },
       [](const CutShort& c) { return c.after.substr(0, c.after.size() - 1); }, JournalState::kNotThisFile, true},
  };
  for (const Case& c : kCases) {
    IndexFixture f;
    CutShort cut = MakeCutShort(f);
    store::IndexClose(f.index);
    std::string file = c.file(cut);
    std::string journal = c.journal(cut);
    f.session.dir.Write("TEST.NDX", file);
    f.session.dir.Write("TEST.JNL", journal);
    EXPECT_EQ(store::IndexJournalState("TEST.NDX", 34, 20), c.state) << c.name;
    ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0) << c.name;
    EXPECT_TRUE(f.Bytes() == (c.state == JournalState::kToPutBack ? cut.before : file)) << c.name;
    store::IndexClose(f.index);
    EXPECT_EQ(f.session.dir.Exists("TEST.JNL"), c.kept) << c.name;
    if (c.kept) {
      EXPECT_TRUE(f.session.dir.Read("TEST.JNL") == journal) << c.name;
    }
  }
}

TEST(IndexJournal, AnUpdateWhoseJournalCannotBeMadeIsRefusedAndTheJournalKeepsTheIndexsRights) {
  IndexFixture f;
  for (int n = 1; n <= 5; ++n) f.Insert(NumberedKey(n), n);
  store::IndexClose(f.index);
  // A link planted at the journal's name: the update never goes ahead without its journal.
  f.session.dir.Write("ELSEWHERE", "someone else's file");
  ASSERT_EQ(::symlink(f.session.dir.File("ELSEWHERE").c_str(), f.session.dir.File("TEST.JNL").c_str()), 0);
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  const std::string before = f.Bytes();
  EXPECT_EQ(store::IndexInsert(f.index, NumberedKey(6), 6), store::kGeneralIoError);
  int32_t record = 0;
  EXPECT_EQ(store::IndexDelete(f.index, NumberedKey(2), record), store::kGeneralIoError);
  EXPECT_TRUE(f.Bytes() == before) << "nothing written";
  EXPECT_EQ(f.session.dir.Read("ELSEWHERE"), "someone else's file");
  EXPECT_EQ(store::IndexFind(f.index, NumberedKey(2), record), 0) << "the refused delete left the key";
  store::IndexClose(f.index);

  // Without the link, the journal is made with no more rights than its index file.
  std::remove(f.session.dir.File("TEST.JNL").c_str());
  ASSERT_EQ(::chmod(f.session.dir.File("TEST.NDX").c_str(), 0600), 0);
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  EXPECT_EQ(store::IndexInsert(f.index, NumberedKey(6), 6), 0);
  struct stat st {};
  ASSERT_EQ(::stat(f.session.dir.File("TEST.JNL").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IndexJournal, AnotherFilesJournalIsNeverWrittenOver) {
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  std::string theirs = Journal("TEST.NEW", cut.before.size(), cut.before.substr(0, 16), cut.after.substr(0, 16),
                               {{16, cut.before.substr(16, kNode), cut.after.substr(16, kNode)}});
  f.session.dir.Write("TEST.JNL", theirs);
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  for (int n = 100; n < 160; ++n) f.Insert(NumberedKey(n), n);
  f.Delete(NumberedKey(25));
  store::IndexClose(f.index);
  EXPECT_TRUE(f.session.dir.Read("TEST.JNL") == theirs);
  EXPECT_TRUE(f.Check().problems.empty());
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
  // The journal of the file's build beside it, found under the same journal name: the open leaves
  // the file alone, and the check does not say that it would mend it.
  cut.journal.replace(12 + 5, 3, "NEW");
  f.session.dir.Write("TEST.JNL", cut.journal);
  f.session.dir.Write("TEST.NDX", cut.before);
  EXPECT_TRUE(f.Check().problems.empty());
}

TEST(IndexJournal, ANewIndexDoesNotTakeTheJournalOfOneThatWasDeleted) {
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  f.session.dir.Write("TEST.JNL", cut.journal);
  std::remove(f.session.dir.File("TEST.NDX").c_str());
  EXPECT_EQ(store::IndexJournalState("TEST.NDX", 34, 20), JournalState::kNotThisFile);
  ASSERT_EQ(store::IndexOpen(f.index, "TEST.NDX", 34, 20, 6), 0);
  EXPECT_FALSE(f.session.dir.Exists("TEST.JNL"));
  EXPECT_EQ(f.Bytes().size(), 16u);
}

TEST(IndexJournal, ABuildBesideTheIndexKeepsNoJournal) {
  IndexFixture f;
  CutShort cut = MakeCutShort(f);
  store::IndexClose(f.index);
  f.session.dir.Write("TEST.JNL", cut.journal);
  store::IndexFile build;
  ASSERT_EQ(store::IndexCreate(build, "TEST.NEW", 34, 20, 6), 0);
  for (int n = 1; n <= 200; ++n) ASSERT_EQ(store::IndexInsert(build, NumberedKey(n), n), 0);
  int32_t record = 0;
  ASSERT_EQ(store::IndexDelete(build, NumberedKey(7), record), 0);
  EXPECT_EQ(store::IndexFlush(build), 0);
  EXPECT_EQ(store::IndexClose(build), 0);
  EXPECT_TRUE(f.session.dir.Read("TEST.JNL") == cut.journal) << "the live index's journal is untouched";
  EXPECT_TRUE(store::CheckIndexFile("TEST.NEW", 34, 20, 6).problems.empty());
  // A build never starts over a file that is there.
  EXPECT_EQ(store::IndexCreate(build, "TEST.NEW", 34, 20, 6), store::kCannotCreateIndex);
  EXPECT_EQ(store::CheckIndexFile("TEST.NEW", 34, 20, 6).entries.size(), 199u);
}

}  // namespace

namespace {

// IndexFlush and IndexClose speak in index codes: 4 for an index that is not open, 6 for a flush
// or close the disk refused.
TEST(IndexFile, FlushAndCloseReportIndexCodes) {
  store_testing::FailingSession session;
  store::IndexFile index;
  EXPECT_EQ(store::IndexFlush(index), store::kIndexFileProblem);
  EXPECT_EQ(store::IndexClose(index), store::kIndexOk) << "closing what is not open does nothing";
  ASSERT_EQ(store::IndexOpen(index, "TEST.NDX", 34, 20, 6), store::kIndexOk);
  session.host.flushes.failAt = session.host.flushes.calls + 1;
  EXPECT_EQ(store::IndexFlush(index), store::kGeneralIoError);
  EXPECT_EQ(store::IndexFlush(index), store::kIndexOk);
  session.host.closes.failAt = session.host.closes.calls + 1;
  EXPECT_EQ(store::IndexClose(index), store::kGeneralIoError);
  EXPECT_FALSE(index.isOpen);
}

}  // namespace
