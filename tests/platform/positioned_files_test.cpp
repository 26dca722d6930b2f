// Reads and writes at a position (pread and pwrite on the host) and the scratch files of working
// data: a transfer at a position leaves the file's own position alone, a short read at the end is
// no error, and a scratch file leaves no name behind in the temporary directory, not even while
// it is open.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_disk.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(PositionedFiles, TransfersAtAPositionLeaveTheFilePositionAlone) {
  TempDir dir;
  dir.Write("TEST.NDX", "0123456789");
  HostDisk disk{DriveMap{dir.path(), {}, {}}};
  int handle = -1;
  ASSERT_EQ(disk.Open("TEST.NDX", Access::kReadWrite, handle), kOk);
  ASSERT_EQ(disk.Seek(handle, 2), kOk);
  uint32_t done = 0;
  ASSERT_EQ(disk.WriteAt(handle, 6, Bytes("ab"), done), kOk);
  EXPECT_EQ(done, 2u);
  std::vector<uint8_t> read(4);
  ASSERT_EQ(disk.ReadAt(handle, 8, read, done), kOk);
  EXPECT_EQ(done, 2u);  // the end of the file: a short read
  EXPECT_EQ(std::string(read.begin(), read.begin() + 2), "89");
  uint32_t position = 0;
  ASSERT_EQ(disk.Tell(handle, position), kOk);
  EXPECT_EQ(position, 2u);
  // Past the end: the file grows to take the bytes.
  ASSERT_EQ(disk.WriteAt(handle, 12, Bytes("z"), done), kOk);
  EXPECT_EQ(disk.Close(handle), kOk);
  EXPECT_EQ(dir.Read("TEST.NDX"), std::string("012345ab89\0\0z", 13));
  EXPECT_EQ(disk.ReadAt(handle, 0, read, done), kInvalidHandle);
}

TEST(PositionedFiles, AScratchFileLeavesNothingBehind) {
  TempDir temporary;
  TempDir data;
  std::string before = getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "";
  setenv("TMPDIR", temporary.path().c_str(), 1);
  HostDisk disk{DriveMap{data.path(), {}, {}}};
  int handle = -1;
  ASSERT_EQ(disk.CreateScratch(handle), kOk);
  if (before.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", before.c_str(), 1);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));
  EXPECT_TRUE(std::filesystem::is_empty(data.path()));
  uint32_t done = 0;
  ASSERT_EQ(disk.WriteAt(handle, 0, Bytes("sorted keys"), done), kOk);
  std::vector<uint8_t> read(6);
  ASSERT_EQ(disk.ReadAt(handle, 7, read, done), kOk);
  EXPECT_EQ(std::string(read.begin(), read.begin() + done), "keys");
  EXPECT_EQ(disk.Close(handle), kOk);
}

}  // namespace
}  // namespace platform
