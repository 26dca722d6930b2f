// The host's files as the programs see them: only regular files are opened or created over, at
// once and without waiting; "create new" never opens what is there; the attributes tell a file
// from a directory or a device.
#include "platform/host_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

// A data directory holding a regular file, a directory, a pipe and links under data-file names.
struct Directory {
  TempDir dir;
  TempDir elsewhere;
  HostDisk disk{DriveMap{dir.path(), {}, {}}};
  Directory() {
    dir.Write("CUSTOMER.REC", "records");
    std::filesystem::create_directory(dir.File("INVOICE.REC"));
    EXPECT_EQ(::mkfifo(dir.File("CUSTNAME.NDX").c_str(), 0644), 0);
    elsewhere.Write("target", "not ours");
    std::filesystem::create_symlink(elsewhere.File("target"), dir.File("ACCREC.NDX"));
  }
};

TEST(HostDisk, OnlyRegularFilesOpenAndAPipeNeverWaits) {
  alarm(20);  // an open that waits on the pipe would hang: end the test instead
  Directory d;
  const struct {
    const char* name;
    int error;
  } kCases[] = {{"CUSTOMER.REC", kOk}, {"INVOICE.REC", kAccessDenied}, {"CUSTNAME.NDX", kAccessDenied},
                {"ACCREC.NDX", kAccessDenied}, {"INVNAME.NDX", kFileNotFound}};
  for (const auto& c : kCases) {
    for (Access access : {Access::kRead, Access::kWrite, Access::kReadWrite}) {
      int handle = -1;
      EXPECT_EQ(d.disk.Open(c.name, access, handle), c.error) << c.name << " access " << static_cast<int>(access);
      if (c.error == kOk) d.disk.Close(handle);
    }
    int handle = -1;
    int created = d.disk.Create(c.name, handle);
    if (c.error == kAccessDenied) {
      EXPECT_EQ(created, kAccessDenied) << "create over " << c.name;
    }
    if (created == kOk) d.disk.Close(handle);
  }
  alarm(0);
  EXPECT_EQ(d.elsewhere.Read("target"), "not ours");
}

TEST(HostDisk, CreateNewNeverOpensWhatIsThere) {
  Directory d;
  for (const char* taken : {"CUSTOMER.REC", "customer.rec", "INVOICE.REC", "CUSTNAME.NDX", "ACCREC.NDX"}) {
    int handle = -1;
    EXPECT_EQ(d.disk.CreateNew(taken, handle), kFileExists) << taken;
  }
  int handle = -1;
  ASSERT_EQ(d.disk.CreateNew("invoice.$$$", handle), kOk);
  d.disk.Close(handle);
  EXPECT_TRUE(d.dir.Exists("INVOICE.$$$"));
  EXPECT_EQ(d.dir.Read("CUSTOMER.REC"), "records");
  EXPECT_EQ(d.elsewhere.Read("target"), "not ours");
}

TEST(HostDisk, AttributesTellFilesFromOtherThings) {
  Directory d;
  const struct {
    const char* name;
    int error;
    int attributes;
  } kCases[] = {{"CUSTOMER.REC", kOk, 0},
                {"INVOICE.REC", kOk, kAttrDirectory},
                {"CUSTNAME.NDX", kOk, kAttrDevice},
                {"ACCREC.NDX", kOk, kAttrDevice},
                {"INVNAME.NDX", kFileNotFound, 0}};
  for (const auto& c : kCases) {
    int attributes = -1;
    EXPECT_EQ(d.disk.Attributes(c.name, attributes), c.error) << c.name;
    EXPECT_EQ(attributes & ~kAttrReadOnly, c.attributes) << c.name;
  }
}

TEST(HostDisk, ReplacingAFileRefusesWhatMayNotBeWrittenAndPassesOnItsRights) {
  Directory d;
  d.dir.Write("NEW.$$$", "new records");
  ASSERT_EQ(::chmod(d.dir.File("CUSTOMER.REC").c_str(), 0600), 0);
  for (const char* refused : {"INVOICE.REC", "CUSTNAME.NDX", "ACCREC.NDX"}) {
    EXPECT_EQ(d.disk.Rename("NEW.$$$", refused), kAccessDenied) << refused;
  }
  EXPECT_EQ(d.elsewhere.Read("target"), "not ours");
  ASSERT_EQ(d.disk.Rename("NEW.$$$", "CUSTOMER.REC"), kOk);
  EXPECT_EQ(d.dir.Read("CUSTOMER.REC"), "new records");
  struct stat st {};
  ASSERT_EQ(::stat(d.dir.File("CUSTOMER.REC").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  if (::geteuid() != 0) {
    d.dir.Write("NEW.$$$", "newer");
    ::chmod(d.dir.File("CUSTOMER.REC").c_str(), 0444);
    EXPECT_EQ(d.disk.Rename("NEW.$$$", "CUSTOMER.REC"), kAccessDenied) << "a read-only file";
    EXPECT_EQ(d.dir.Read("CUSTOMER.REC"), "new records");
  }
}

// A file new to a directory of private data is private too, whether made in place or given the
// rights of a new file after its temporary; a file that is there keeps its own rights.
TEST(HostDisk, ANewFileIsNoMoreOpenThanTheData) {
  const mode_t mask = ::umask(022);
  for (const mode_t data : {mode_t{0600}, mode_t{0644}, mode_t{0640}}) {
    TempDir dir;
    HostDisk disk{DriveMap{dir.path(), {}, {}}};
    dir.Write("CUSTOMER.REC", "records");
    ASSERT_EQ(::chmod(dir.File("CUSTOMER.REC").c_str(), data), 0);
    int handle = 0;
    ASSERT_EQ(disk.Create("MAY.CTN", handle), kOk);
    ASSERT_EQ(disk.Close(handle), kOk);
    dir.Write("KV.$$$", "settings");
    ASSERT_EQ(disk.GiveNewRights("KV.$$$", ""), kOk);
    dir.Write("OLD.DAT", "kept");
    ASSERT_EQ(::chmod(dir.File("OLD.DAT").c_str(), 0604), 0);
    ASSERT_EQ(disk.Create("OLD.DAT", handle), kOk);
    ASSERT_EQ(disk.Close(handle), kOk);
    for (const auto& [name, expected] : {std::pair{"MAY.CTN", data & 0644}, std::pair{"KV.$$$", data & 0644},
                                         std::pair{"OLD.DAT", mode_t{0604}}}) {
      struct stat st {};
      ASSERT_EQ(::stat(dir.File(name).c_str(), &st), 0) << name;
      EXPECT_EQ(st.st_mode & 07777, expected) << name << " beside data of mode " << std::oct << data;
    }
  }
  ::umask(mask);
}

TEST(HostDisk, HostErrorsAsDosErrors) {
  const struct {
    int host;
    int dos;
  } kCases[] = {{0, kOk},          {ENOENT, kFileNotFound},     {ENOTDIR, kPathNotFound},
                {ELOOP, kAccessDenied}, {EACCES, kAccessDenied}, {EISDIR, kAccessDenied},
                {EROFS, kAccessDenied}, {EMFILE, kTooManyOpenFiles}, {EBADF, kInvalidHandle},
                {EIO, kDriveNotReady}};
  for (const auto& c : kCases) EXPECT_EQ(DosErrorFromErrno(c.host), c.dos) << "errno " << c.host;
}

}  // namespace
}  // namespace platform
