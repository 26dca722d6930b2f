// The sort of the check's expected keys: in memory, or in runs on a scratch file when they do not
// fit, the entries come back complete and in order, as often as they are read; a scratch file that
// cannot be written is a failure, never a short list; and nothing is left in the temporary space.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "store/directory/sorted_entries.h"
#include "tests/store/failing_disk.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> RandomEntries(size_t count, size_t size) {
  std::mt19937 random(7);
  std::vector<std::string> entries(count, std::string(size, '\0'));
  for (std::string& entry : entries) {
    for (char& c : entry) c = static_cast<char>(random() % 6);  // many equal prefixes
  }
  return entries;
}

std::vector<std::string> ReadAll(const store::SortedEntries& sorted, size_t size) {
  std::vector<std::string> out;
  for (store::SortedEntries::Reader reader(sorted); reader.Current() != nullptr; reader.Advance()) {
    out.emplace_back(reinterpret_cast<const char*>(reader.Current()), size);
  }
  return out;
}

TEST(SortedEntries, InMemoryAndInRunsTheEntriesComeBackInOrder) {
  testing_support::TempDir temporary;
  const char* given = getenv("TMPDIR");
  std::string before = given != nullptr ? given : "";
  struct Case {
    const char* name;
    size_t count, size, memory;
  };
  const Case kCases[] = {
      {"none", 0, 8, 1024},
      {"all in memory", 500, 8, 1 << 20},
      {"runs of a few entries", 700, 8, 100},
      {"runs of one entry", 40, 38, 1},
      {"the last run short", 1001, 38, 42 * 100},
      // The held room grows as entries come: past its first size, and up to a run's.
      {"room grown, all in memory", 30000, 8, 1 << 20},
      {"room grown to a run's, then runs", 45000, 8, 12 * 20000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testing_support::Session session;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    std::vector<std::string> entries = RandomEntries(c.count, c.size);
    {
      store::SortedEntries sorted(c.size, c.memory);
      for (const std::string& entry : entries) sorted.Add(reinterpret_cast<const uint8_t*>(entry.data()));
      sorted.Finish();
      ASSERT_FALSE(sorted.failed());
      EXPECT_EQ(sorted.size(), c.count);
      std::vector<std::string> expected = entries;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(ReadAll(sorted, c.size), expected);
      EXPECT_EQ(ReadAll(sorted, c.size), expected) << "read a second time";
      EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
    }
    if (before.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", before.c_str(), 1);
    }
    EXPECT_TRUE(std::filesystem::is_empty(session.dir.path())) << "the data directory is not touched";
  }
}

TEST(SortedEntries, ARunThatCannotBeWrittenIsAFailure) {
  store_testing::FailingSession session;
  session.host.failWrite = session.host.writes + 2;
  std::vector<std::string> entries = RandomEntries(300, 8);
  store::SortedEntries sorted(8, 120);
  for (const std::string& entry : entries) sorted.Add(reinterpret_cast<const uint8_t*>(entry.data()));
  sorted.Finish();
  EXPECT_TRUE(sorted.failed());
  EXPECT_EQ(store::SortedEntries::Reader(sorted).Current(), nullptr);
}

}  // namespace
