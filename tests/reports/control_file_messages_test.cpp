// What the reports program says when a data file or a backup cannot be used: the true cause (access
// denied, not a file, a full disk), never "missing", "damaged" or "disk full" for something else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "reports/report_main.h"
#include "tests/reports/control_fixture.h"
#include "tests/reports/income_fixture.h"

namespace {

using income_test::Row;
using testing_support::Shows;

// A disk whose files may be read but the one named may not be opened for writing, as a read-only
// file is for a user who is not root; or a disk that is full.
class RightsPlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  std::string readOnly;
  std::string fullWhenWriting;  // the disk is full once this file is being written

  // Reading still works, so a test can tell a file that is refused from one that is absent.
  int FileOpen(std::string_view name, platform::Access access, int& handle) override {
    if (name == readOnly && access != platform::Access::kRead) return platform::kAccessDenied;
    return TestPlatform::FileOpen(name, access, handle);
  }
  // The disk fills after the file has been created, so the program is left with an empty new file
  // that it has to clear away.
  int FileCreateNew(std::string_view name, int& handle) override {
    int error = TestPlatform::FileCreateNew(name, handle);
    if (error == 0 && name == fullWhenWriting) full_ = true;
    return error;
  }
  // A full disk is reported as success with zero bytes done. A caller that looked at the return
  // code alone would take the write for complete, so it has to compare done with the buffer's
  // size.
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    if (!full_) return TestPlatform::FileWrite(handle, buffer, done);
    done = 0;
    return platform::kOk;  // nothing more fits
  }

 private:
  // Once set it stays set, so later writes to other files stop as well.
  bool full_ = false;
};

// The constructor prepares a working directory and Run starts the program, so a test can spoil a
// file between the two. The status of -1 shows that Run has not finished.
struct Start {
  testing_support::BasicSession<RightsPlatform> session;
  int status = -1;
  explicit Start(const std::string& keys) {
    control_test::WriteDataDirectory(session.dir);
    session.dir.Write("RUNWHAT.DAT", "MENU\r\n12\r\nMM/DD/YY\r\n");
    session.host.Type(keys);
  }
  void Run() {
    // SIGALRM ends the whole test process by default; alarm(0) cancels it once the program has
    // returned.
    alarm(20);  // a file service that waits on a pipe would hang the test: end it instead
    status = session.Run(control::ReportMain);
    alarm(0);
  }
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
};

enum class Kind { kDirectory, kPipe, kRefused };

// Puts an unusable thing under the name of a data file. The old file goes first because mkfifo
// fails on a name that exists; removing a name that is not there is no error, which the index and
// backup cases rely on.
void Plant(Start& start, const char* name, Kind kind) {
  const std::string path = start.session.dir.File(name);
  std::filesystem::remove(path);
  switch (kind) {
    case Kind::kDirectory:
      std::filesystem::create_directory(path);
      break;
    case Kind::kPipe:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Kind::kRefused:
      // The file exists and can be read, so the refusal to open it for writing is the one thing
      // wrong with it.
      start.session.dir.Write(name, std::string(804, ' '));
      start.session.host.readOnly = name;
      break;
  }
}

TEST(DataFileMessages, ADataFileThatCannotBeOpenedSaysWhy) {
  const struct {
    const char* file;
    Kind kind;
    const char* cause;
  } kCases[] = {
      {"CUSTOMER.REC", Kind::kDirectory, "Cause - Not A File."},
      {"INVOICE.REC", Kind::kPipe, "Cause - Not A File."},
      {"INVOICE.REC", Kind::kRefused, "Cause - Access Denied."},
      // A read-only index is not a damaged one.
      {"CUSTNAME.NDX", Kind::kRefused, "Cause - Access Denied."},
      {"ACCREC.NDX", Kind::kPipe, "Cause - Not A File."},
  };
  // A new Start for each case gives it a clean directory and platform, so nothing planted earlier
  // carries over.
  for (const auto& c : kCases) {
    Start start("{Snap}x");
    Plant(start, c.file, c.kind);
    start.Run();
    ASSERT_EQ(start.session.host.snapshots.size(), 1u) << c.file;
    const std::string& screen = start.Snap(0);
    EXPECT_TRUE(Shows(Row(screen, 10), std::string("DATA FILE CANNOT BE OPENED - \"") + c.file + "\"")) << screen;
    EXPECT_TRUE(Shows(Row(screen, 12), c.cause)) << c.file << ": " << Row(screen, 12);
    // The advice depends on the kind of file: an index can be built again from its records, while
    // a record file has to come from a backup.
    const bool index = std::string_view(c.file).ends_with(".NDX");
    EXPECT_TRUE(Shows(Row(screen, 14), index ? "Once Removed, It Is Built Again." : "Restore It From Its Backup."))
        << c.file << ": " << Row(screen, 14);
    EXPECT_FALSE(Shows(screen, "MISSING")) << c.file;
    EXPECT_FALSE(Shows(screen, "Damaged")) << c.file;
    EXPECT_EQ(start.status, 1) << c.file;
    // INVNUMB.NDX is not planted in any case, so finding it would mean that index building began
    // before the files had all been checked.
    EXPECT_FALSE(start.session.dir.Exists("INVNUMB.NDX")) << c.file << ": no index is built before the check";
  }
}

TEST(DataFileMessages, AReadOnlyRecordFileOnTheHost) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which writes a file of mode 0444; the refusal itself is tested through "
                    "a platform that refuses the write (ADataFileThatCannotBeOpenedSaysWhy)";
  }
  // The mode is changed after the constructor, which writes INVOICE.REC itself.
  Start start("{Snap}x");
  ::chmod(start.session.dir.File("INVOICE.REC").c_str(), 0444);
  start.Run();
  ASSERT_EQ(start.session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(start.Snap(0), 12), "Cause - Access Denied.")) << start.Snap(0);
}

TEST(DataFileMessages, AFailedBackupSaysWhatStoppedIt) {
  const struct {
    const char* name;
    std::function<void(Start&)> plant;
    const char* cause;
  } kCases[] = {
      {"a pipe in the backup's place", [](Start& s) { Plant(s, "CUSTOMER.BAK", Kind::kPipe); }, "Not A File"},
      {"a full disk", [](Start& s) { s.session.host.fullWhenWriting = "CUSTOMER.$$$"; }, "Not Enough Disk Space"},
  };
  for (const auto& c : kCases) {
    // E leaves the menu, Enter accepts the backup, and the first snapshot catches the error
    // screen. With the full disk the INVOICE.BAK copy can fail too, so the checks ask for at least
    // one snapshot and look at the first.
    Start start("E{Enter}{Snap}x{Snap}x");
    c.plant(start);
    start.Run();
    ASSERT_GE(start.session.host.snapshots.size(), 1u) << c.name;
    const std::string& screen = start.Snap(0);
    EXPECT_TRUE(Shows(Row(screen, 8), "BACKUP FILE ERROR")) << c.name;
    EXPECT_TRUE(Shows(Row(screen, 12), "\"CUSTOMER.BAK\"")) << c.name;
    EXPECT_TRUE(Shows(Row(screen, 14), std::string("Probable Cause - ") + c.cause)) << c.name << ": " << Row(screen, 14);
    // The copy is made under CUSTOMER.$$$, and a failure must not leave that partial file behind.
    EXPECT_FALSE(start.session.dir.Exists("CUSTOMER.$$$")) << c.name;
  }
}

TEST(DataFileMessages, AReadOnlyBackupOnTheHost) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which may replace a file of mode 0444; a file that is not a file stands "
                    "for it in AFailedBackupSaysWhatStoppedIt";
  }
  // On POSIX, renaming over a file needs write permission on the directory, not on the file, so
  // mode 0444 alone would not stop a replacement. The program has to notice the read-only backup
  // itself and leave its contents as they were.
  Start start("E{Enter}{Snap}x{Snap}x");
  start.session.dir.Write("CUSTOMER.BAK", "old backup");
  ::chmod(start.session.dir.File("CUSTOMER.BAK").c_str(), 0444);
  start.Run();
  ASSERT_GE(start.session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(start.Snap(0), 14), "Probable Cause - Access Denied")) << start.Snap(0);
  EXPECT_EQ(start.session.dir.Read("CUSTOMER.BAK"), "old backup");
}

}  // namespace
