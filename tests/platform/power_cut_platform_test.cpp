// The power-cut platform keeps what a disk promises after a power cut and nothing more: a file's
// bytes up to its last flush, a directory's entries up to its last flush.
#include "tests/support/power_cut_platform.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/session.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::CutMode;
using testing_support::OptionsFor;
using testing_support::PowerCutPlatform;
using testing_support::TempDir;

// The span points into the string and copies nothing, so the text must outlive it. For
// `Bytes("fresh")` the temporary string lasts until the end of the full call expression, which
// covers the write it is passed to.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Steps of a short scenario on the disk, written as words so that a case reads like a log.
int Step(PowerCutPlatform& disk, const std::string& step, int& handle) {
  uint32_t done = 0;
  if (step == "create NEW") return disk.FileCreateNew("NEW.DAT", handle);
  if (step == "open OLD") return disk.FileOpen("OLD.DAT", platform::Access::kReadWrite, handle);
  if (step == "write") return disk.FileWrite(handle, Bytes("fresh"), done);
  if (step == "flush") return disk.FileFlush(handle);
  if (step == "close") return disk.FileClose(handle);
  if (step == "dirflush") return disk.DirectoryFlush(0);
  if (step == "rename NEW OLD") return disk.FileRename("NEW.DAT", "OLD.DAT");
  if (step == "delete OLD") return disk.FileDelete("OLD.DAT");
  // A misspelt step gives a value other than 0, so the assertion in the loop stops on it instead
  // of passing over a step that did nothing.
  return -100;
}

TEST(PowerCutPlatform, KeepsOnlyFlushedBytesAndFlushedEntries) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    const char* oldAfter;  // OLD.DAT after the cut; "-" = not there
    const char* newAfter;  // NEW.DAT after the cut
  };
  // Bytes and entries last separately. With "create NEW", "dirflush", "write", "close" the entry
  // has been flushed but the five bytes of "fresh" have not, so NEW.DAT is there and empty: "" and
  // not "-".
  const Case kCases[] = {
      {"an unflushed write is lost", {"open OLD", "write", "close"}, "stale", "-"},
      {"a flushed write stays", {"open OLD", "write", "flush", "close"}, "fresh", "-"},
      {"a new file without its directory flush is gone", {"create NEW", "write", "flush", "close"}, "stale", "-"},
      {"a new file with both flushes stays", {"create NEW", "write", "flush", "close", "dirflush"}, "stale", "fresh"},
      {"a new entry flushed before its bytes is empty", {"create NEW", "dirflush", "write", "close"}, "stale", ""},
      {"a rename without the directory flush is undone",
       {"create NEW", "write", "flush", "close", "dirflush", "rename NEW OLD"}, "stale", "fresh"},
      {"a flushed rename replaces the old file",
       {"create NEW", "write", "flush", "close", "dirflush", "rename NEW OLD", "dirflush"}, "fresh", "-"},
      {"an unflushed delete is undone", {"delete OLD"}, "stale", "-"},
      {"a flushed delete lasts", {"delete OLD", "dirflush"}, "-", "-"},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    // Written straight into the directory before the platform is made, so "stale" counts as
    // already on the disk and is what an unflushed change falls back to.
    dir.Write("OLD.DAT", "stale");
    PowerCutPlatform disk(OptionsFor(dir));
    int handle = 0;
    for (const std::string& step : c.steps) ASSERT_EQ(Step(disk, step, handle), 0) << c.name << ": " << step;
    disk.PowerOn();
    // The "-" keeps a missing file apart from an empty one, which reads as "".
    EXPECT_EQ(dir.Exists("OLD.DAT") ? dir.Read("OLD.DAT") : "-", c.oldAfter) << c.name;
    EXPECT_EQ(dir.Exists("NEW.DAT") ? dir.Read("NEW.DAT") : "-", c.newAfter) << c.name;
  }
}

TEST(PowerCutPlatform, TheCutTakesTheDiskAsItWasBeforeTheChosenCall) {
  TempDir dir;
  dir.Write("OLD.DAT", "stale");
  PowerCutPlatform disk(OptionsFor(dir));
  disk.cutAt = 3;  // open (not counted), write 1, flush 2, write 3 <- cut, flush 4
  int handle = 0;
  uint32_t done = 0;
  ASSERT_EQ(disk.FileOpen("OLD.DAT", platform::Access::kReadWrite, handle), 0);
  ASSERT_EQ(disk.FileWrite(handle, Bytes("fresh"), done), 0);
  ASSERT_EQ(disk.FileFlush(handle), 0);
  ASSERT_EQ(disk.FileWrite(handle, Bytes("later"), done), 0);
  ASSERT_EQ(disk.FileFlush(handle), 0);
  // The flush after the cut still returned 0 and was still counted, hence 4 calls with `cutAt` at
  // 3. Only write 1 and flush 2 come before the cut, so "fresh" lasts and "later" does not.
  EXPECT_TRUE(disk.Cut());
  EXPECT_EQ(disk.calls, 4);
  disk.PowerOn();
  EXPECT_EQ(dir.Read("OLD.DAT"), "fresh");
}

TEST(PowerCutPlatform, TornSectorsAreEachTheOldOrTheNewBytes) {
  const std::string old(4 * 512, 'o');
  const std::string fresh(4 * 512, 'n');
  bool sawMixed = false;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    TempDir dir;
    dir.Write("OLD.DAT", old);
    PowerCutPlatform disk(OptionsFor(dir));
    disk.mode = CutMode::kTornSectors;
    disk.seed = seed;
    int handle = 0;
    uint32_t done = 0;
    ASSERT_EQ(disk.FileOpen("OLD.DAT", platform::Access::kReadWrite, handle), 0);
    ASSERT_EQ(disk.FileWrite(handle, Bytes(fresh), done), 0);
    disk.PowerOn();
    const std::string after = dir.Read("OLD.DAT");
    // Checked before the sectors are cut out, because `substr` throws when its start lies past the
    // end.
    ASSERT_EQ(after.size(), old.size());
    for (size_t sector = 0; sector < 4; ++sector) {
      const std::string bytes = after.substr(sector * 512, 512);
      EXPECT_TRUE(bytes == old.substr(0, 512) || bytes == fresh.substr(0, 512)) << "seed " << seed;
    }
    // Without one mixed result among the 16 seeds, a mode that kept or dropped the whole write
    // each time would pass the sector checks too.
    sawMixed = sawMixed || (after != old && after != fresh);
  }
  EXPECT_TRUE(sawMixed);
}

}  // namespace
