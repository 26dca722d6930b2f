// Reads through read-only mappings of files: they see every write at once (through the same handle,
// another descriptor, or one that makes the file longer than it was mapped), come short at the end
// of the file, and a file cut shorter underneath a mapping gives short reads, never a fault; a fault
// that is no read of a mapping still ends the program as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/host_disk.h"
#include "platform/test_platform.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Read(HostDisk& disk, int handle, uint32_t position, size_t size) {
  std::vector<uint8_t> bytes(size, '?');
  uint32_t done = 0;
  EXPECT_EQ(disk.ReadMapped(handle, position, bytes, done), kOk);
  return std::string(bytes.begin(), bytes.begin() + done);
}

// Cuts the file at path to length bytes behind the disk's back, as another program could.
void CutBehind(const std::string& path, off_t length) {
  int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, length), 0);
  ::close(fd);
}

TEST(MappedFiles, ReadsSeeEveryWriteAndComeShortAtTheEnd) {
  TempDir dir;
  dir.Write("TEST.NDX", "0123456789");
  HostDisk disk{DriveMap{dir.path(), {}, {}}};
  int handle = -1;
  ASSERT_EQ(disk.Open("TEST.NDX", Access::kReadWrite, handle), kOk);
  EXPECT_EQ(Read(disk, handle, 2, 4), "2345");
  EXPECT_EQ(Read(disk, handle, 8, 4), "89");  // the end of the file
  EXPECT_EQ(Read(disk, handle, 20, 4), "");
  uint32_t done = 0;
  ASSERT_EQ(disk.WriteAt(handle, 4, Bytes("ab"), done), kOk);
  EXPECT_EQ(Read(disk, handle, 3, 4), "3ab6");
  // Far past the first mapping, and through another descriptor of the same file.
  std::string tail(3 << 20, 'x');
  ASSERT_EQ(disk.WriteAt(handle, 10, Bytes(tail), done), kOk);
  EXPECT_EQ(Read(disk, handle, (3 << 20) + 8, 4), "xx");
  int other = -1;
  ASSERT_EQ(disk.Open("TEST.NDX", Access::kReadWrite, other), kOk);
  ASSERT_EQ(disk.WriteAt(other, (3 << 20) + 10, Bytes("end"), done), kOk);
  EXPECT_EQ(Read(disk, handle, (3 << 20) + 9, 8), "xend");
  EXPECT_EQ(disk.Close(other), kOk);
  EXPECT_EQ(disk.Close(handle), kOk);
  std::vector<uint8_t> bytes(4);
  EXPECT_EQ(disk.ReadMapped(handle, 0, bytes, done), kInvalidHandle);
}

TEST(MappedFiles, AFileCutShorterUnderneathReadsShortWithoutAFault) {
  TempDir dir;
  dir.Write("INVOICE.REC", std::string(64 << 10, 'r'));
  HostDisk disk{DriveMap{dir.path(), {}, {}}};
  int handle = -1;
  ASSERT_EQ(disk.Open("INVOICE.REC", Access::kRead, handle), kOk);
  EXPECT_EQ(Read(disk, handle, 60 << 10, 4), "rrrr");  // mapped, pages and all
  CutBehind(dir.File("INVOICE.REC"), 10);
  EXPECT_EQ(Read(disk, handle, 60 << 10, 4), "");
  EXPECT_EQ(Read(disk, handle, 8, 4), "rr");
  std::vector<uint8_t> fields(16 * 2);
  uint32_t done = 99;
  EXPECT_EQ(disk.ReadFields(handle, 0, 4, 16, 0, 2, fields, done), kOk);
  EXPECT_EQ(done, 2u);  // two whole records of four bytes
  EXPECT_EQ(disk.Close(handle), kOk);
}

TEST(MappedFiles, FieldsOfEachRecordComeOutSideBySide) {
  TempDir dir;
  std::string records;
  for (char c = 'a'; c <= 'e'; ++c) records += std::string(1, c) + "-" + std::string(1, static_cast<char>(c - 32)) + "..";
  records += "f-";  // a record cut short is not read
  dir.Write("RECORDS.DAT", records);
  TestOptions options;
  options.directory = dir.path();
  for (bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "host mapping" : "seek and read");
    options.mappedFiles = mapped;
    TestPlatform host(options);
    int handle = -1;
    ASSERT_EQ(host.FileOpen("RECORDS.DAT", Access::kRead, handle), kOk);
    std::vector<uint8_t> out(12, '?');
    uint32_t done = 0;
    ASSERT_EQ(host.FileReadFields(handle, 5, 5, 6, 2, 2, out, done), kOk);
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 8), "B.C.D.E.");
    EXPECT_EQ(host.FileReadFields(handle, 0, 5, 1, 4, 2, out, done), kNoMapping);  // not within a record
    std::vector<uint8_t> bytes(3);
    EXPECT_EQ(host.FileReadMapped(handle, 1, bytes, done), mapped ? kOk : kNoMapping);
    EXPECT_EQ(host.FileClose(handle), kOk);
  }
}

// Maps the file itself, outside the disk's reads, and reads a page of it after cutting it.
void FaultOutsideTheReads(const TempDir& dir) {
  HostDisk disk{DriveMap{dir.path(), {}, {}}};
  int handle = -1;
  disk.Open("CUSTOMER.REC", Access::kRead, handle);
  Read(disk, handle, 0, 4);  // the guard is in place from here on
  int fd = ::open(dir.File("CUSTOMER.REC").c_str(), O_RDONLY);
  auto* page = static_cast<volatile const char*>(::mmap(nullptr, 8192, PROT_READ, MAP_SHARED, fd, 0));
  CutBehind(dir.File("CUSTOMER.REC"), 0);
  char c = page[4096];
  _exit(c);
}

TEST(MappedFilesDeathTest, AFaultOutsideTheReadsStillEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  dir.Write("CUSTOMER.REC", std::string(8192, 'c'));
  EXPECT_EXIT(FaultOutsideTheReads(dir), ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace platform
