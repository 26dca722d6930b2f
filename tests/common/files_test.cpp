// File and disk services: DOS names on the host, error numbers, and copies that never leave a
// half-written destination.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "common/console.h"
#include "common/program_state.h"
#include "tests/support/failing_writes.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;
using testing_support::TempDir;

// Exercises the file services against a temporary directory, mostly through a Session and
// otherwise through a platform built by hand and passed to RunProgram. Calls are made inside the
// lambda, their results are kept in outer variables, and the checks follow once the program has
// ended. Many tests look both at the returned number and at what is really on disk. Subclassed
// platforms make writes run short or chosen calls fail, to show what a copy or replacement leaves
// behind.
TEST(Files, UpperCaseNameOpensLowerCaseFile) {
  Session session;
  session.dir.Write("customer.rec", "HEADER");
  // The starting values are ones that no check expects, so a result that was never assigned cannot
  // pass.
  int error = -9, handle = 0;
  std::array<uint8_t, 6> buffer{};
  uint32_t done = 0;
  int readError = -9;
  session.Run([&] {
    error = common::FileOpen("CUSTOMER.REC", 2, 0, handle);
    common::BlockRead(handle, buffer, done, readError);
    common::FileClose(handle);
  });
  EXPECT_EQ(error, 0);
  EXPECT_EQ(readError, 0);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "HEADER");
}

TEST(Files, NewFilesGetUpperCaseNames) {
  Session session;
  int handle = 0;
  session.Run([&] {
    common::FileCreate("invoice.bak", 0, handle);
    common::FileClose(handle);
  });
  EXPECT_TRUE(session.dir.Exists("INVOICE.BAK"));
  // This check needs a host file system that tells upper from lower case; elsewhere both names
  // would find the same file.
  EXPECT_FALSE(session.dir.Exists("invoice.bak"));
}

TEST(Files, ErrorNumbers) {
  Session session;
  session.dir.Subdirectory("SUB");
  struct Case {
    const char* name;
    int error;
  };
  // The DOS numbers: 2 is file not found, 3 path not found, 5 access denied and 21 drive not
  // ready. Names that lead out of the directory or into a subdirectory count as a bad path, even
  // though SUB exists. Opening SUB itself is access denied.
  const Case kCases[] = {
      {"MISSING.REC", 2}, {"", 3}, {"A:CUSTOMER.REC", 21}, {"Q:CUSTOMER.REC", 3},
      {"../ESCAPE.REC", 3}, {"SUB\\X.REC", 3}, {"..", 3}, {"SUB", 5},
  };
  for (const Case& c : kCases) {
    int error = -9, handle = 0;
    session.Run([&] { error = common::FileOpen(c.name, 0, 0, handle); });
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(Files, DriveLettersMapToTheirDirectories) {
  TempDir dir;
  std::string driveA = dir.Subdirectory("diskette");
  dir.Write("CUSTOMER.REC", "DATA");
  platform::TestOptions options;
  options.directory = dir.path();
  // Only drive A gets a directory. B is left without one, which is why it answers 21 below.
  options.driveA = driveA;
  platform::TestPlatform host(options);
  int copied = -9, ready = -9, notReady = -9;
  common::RunProgram(host, [&] {
    copied = common::FileCopy("CUSTOMER.REC", "A:CUSTOMER.REC");
    ready = host.DriveReady('A');
    notReady = host.DriveReady('B');
  });
  EXPECT_EQ(copied, 0);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(notReady, 21);
  EXPECT_TRUE(std::filesystem::exists(driveA + "/CUSTOMER.REC"));
  // The copy is written under the destination's name with the extension $$$, on the destination's
  // own drive, and that name must be gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(driveA + "/CUSTOMER.$$$"));
}

TEST(Files, ShortReadGivesTheBytesReallyRead) {
  Session session;
  session.dir.Write("DATA.REC", std::string(140, 'x'));
  uint32_t done = 0;
  int error = -9;
  int32_t position = 0;
  session.Run([&] {
    int handle = 0;
    common::FileOpen("DATA.REC", 0, 0, handle);
    // File positions count from 1. Seeking to 101 in a file of 140 bytes leaves bytes 101 to 140,
    // so the read of 100 gets 40, reports -1 and stops at position 141.
    common::FileSeek(handle, 101);
    std::array<uint8_t, 100> buffer{};
    common::BlockRead(handle, buffer, done, error);
    position = common::FilePos(handle);
    common::FileClose(handle);
  });
  EXPECT_EQ(done, 40u);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(position, 141);
}

// A handle opened for reading only cannot be written, and one opened for writing only cannot be
// read: DOS answers access denied (5), the handle itself is good.
TEST(Files, TransferAgainstTheOpenModeIsAccessDenied) {
  const struct {
    const char* name;
    int access;
    bool write;
  } kCases[] = {{"write on a read handle", 0, true}, {"read on a write handle", 1, false}};
  for (const auto& c : kCases) {
    Session session;
    session.dir.Write("DATA.REC", "abc");
    // Both outputs start at 77, so a refused transfer has to set the count to 0 itself as well as
    // give the error.
    uint32_t done = 77;
    int error = 77;
    session.Run([&] {
      int handle = 0;
      common::FileOpen("DATA.REC", c.access, 0, handle);
      // As long as the file's "abc" but different from it, so a write that got through would
      // change the contents checked below.
      std::array<uint8_t, 3> buffer{'x', 'y', 'z'};
      if (c.write) {
        common::BlockWrite(handle, buffer, done, error);
      } else {
        common::BlockRead(handle, buffer, done, error);
      }
      common::FileClose(handle);
    });
    EXPECT_EQ(error, 5) << c.name;
    EXPECT_EQ(done, 0u) << c.name;
    EXPECT_EQ(session.dir.Read("DATA.REC"), "abc") << c.name;
  }
}

TEST(Files, CountOfZeroChangesNothing) {
  Session session;
  session.dir.Write("DATA.REC", "abc");
  uint32_t done = 77;
  int error = 77;
  session.Run([&] {
    int handle = 0;
    common::FileOpen("DATA.REC", 0, 0, handle);
    // An empty buffer returns without touching done or error. A caller must not take error as
    // freshly set after such a call.
    common::BlockRead(handle, std::span<uint8_t>(), done, error);
  });
  EXPECT_EQ(done, 77u);
  EXPECT_EQ(error, 77);
}

TEST(Files, ServicesOnABadHandleNeverStopTheProgram) {
  Session session;
  int32_t size = -1, end = -1;
  uint32_t done = 0;
  int error = 0;
  session.Run([&] {
    std::array<uint8_t, 4> buffer{};
    // No file was opened under handle 99. The transfer reports 6, the DOS number for an invalid
    // handle, while FileSize and SeekEnd answer 0 instead of an error number.
    common::BlockRead(99, buffer, done, error);
    size = common::FileSize(99);
    end = common::SeekEnd(99);
    common::FileSeek(99, 5);
    common::SeekRecord(99, 268, 3);
    common::FileClose(99);
  });
  EXPECT_EQ(error, 6);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(end, 0);
  EXPECT_FALSE(session.host.scriptRanOut);
}

TEST(Files, RecordPositionsAndSizes) {
  Session session;
  session.dir.Write("CUSTOMER.REC", std::string(268 * 3, 'c'));
  int32_t afterSeek = 0, size = 0, end = 0;
  session.Run([&] {
    int handle = 0;
    common::FileOpen("CUSTOMER.REC", 2, 0, handle);
    // Records count from 1 too: record 3 of 268 bytes starts at 2 * 268 + 1 = 537.
    common::SeekRecord(handle, 268, 3);
    afterSeek = common::FilePos(handle);
    size = common::FileSize(handle);
    end = common::SeekEnd(handle);
  });
  EXPECT_EQ(afterSeek, 268 * 2 + 1);
  EXPECT_EQ(size, 268 * 3);
  // SeekEnd returns the length, 804, and not the 1-based position after the last byte, which would
  // be 805.
  EXPECT_EQ(end, 268 * 3);
}

TEST(Files, CopyOfAMissingSourceCreatesNothing) {
  Session session;
  int error = 0;
  session.Run([&] { error = common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK"); });
  EXPECT_EQ(error, 2);
  // A missing source must be noticed before anything is created, or a failed copy would leave an
  // empty backup.
  EXPECT_FALSE(session.dir.Exists("CUSTOMER.BAK"));
}

TEST(Files, CopyKeepsTheSourceStampAndReplacesTheDestination) {
  Session session;
  std::string data(5000, 'd');
  // A pattern that repeats every 251 bytes does not line up with power-of-two block sizes, so a
  // block lost or written twice would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  session.dir.Write("INVOICE.REC", data);
  // The destination exists in lower case while the copy names it in upper case. The existing file
  // has to be replaced under its own name, not joined by a second one.
  session.dir.Write("invoice.bak", "old");
  int month = 6;
  int error = -9;
  session.Run([&] {
    // The month is passed by reference because it also reports failure: it keeps its value on
    // success and becomes -1 when the file is missing. A year of 96 means 1996.
    common::SetFileStamp("INVOICE.REC", month, 15, 96, 10, 30, 0);
    error = common::FileCopy("INVOICE.REC", "INVOICE.BAK");
  });
  EXPECT_EQ(month, 6);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(session.dir.Read("invoice.bak"), data);
  struct stat source {}, copy {};
  ::stat(session.dir.File("INVOICE.REC").c_str(), &source);
  ::stat(session.dir.File("invoice.bak").c_str(), &copy);
  EXPECT_EQ(source.st_mtime, copy.st_mtime);
  struct tm local {};
  // The stamp is given in local time, so it is read back the same way. The tm fields count years
  // from 1900 and months from 0.
  localtime_r(&source.st_mtime, &local);
  EXPECT_EQ(local.tm_year + 1900, 1996);
  EXPECT_EQ(local.tm_mon + 1, 6);
}

TEST(Files, StampOfAMissingFileSetsMonthToMinusOne) {
  Session session;
  int month = 3;
  session.Run([&] { common::SetFileStamp("NONE.REC", month, 1, 1996, 0, 0, 0); });
  EXPECT_EQ(month, -1);
}

// A platform whose disk fills up after a number of bytes have been written.
class FullDiskPlatform : public platform::TestPlatform {
 public:
  FullDiskPlatform(platform::TestOptions options, uint32_t room) : TestPlatform(std::move(options)), room_(room) {}
  // Passes on only the part that still fits and returns the base platform's result for it. The
  // shortage shows in done, not as an error of its own: with room for 10, a write of 64 becomes a
  // write of 10.
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    uint32_t take = std::min<uint32_t>(room_, static_cast<uint32_t>(buffer.size()));
    // The room is used up across all writes on this platform, whatever the handle. It cannot wrap
    // below zero, because take is never larger than room_.
    room_ -= take;
    return TestPlatform::FileWrite(handle, buffer.first(take), done);
  }

 private:
  uint32_t room_;
};

TEST(Files, FailedCopyLeavesTheOldDestinationWhole) {
  TempDir dir;
  dir.Write("CUSTOMER.REC", std::string(10000, 'n'));
  dir.Write("CUSTOMER.BAK", "the old backup");
  platform::TestOptions options;
  options.directory = dir.path();
  // The 10000-byte source does not fit into 4096, so the copy breaks off part way, before the old
  // backup has been replaced.
  FullDiskPlatform host(options, 4096);
  int error = 0;
  common::RunProgram(host, [&] { error = common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK"); });
  EXPECT_EQ(error, -1);
  EXPECT_EQ(dir.Read("CUSTOMER.BAK"), "the old backup");
  EXPECT_FALSE(dir.Exists("CUSTOMER.$$$"));
}

using FailingSession = testing_support::BasicSession<testing_support::FailingWritePlatform>;
using testing_support::FailingCall;
using testing_support::FailingWritePlatform;

// A copy or a replacement cut short at each of its calls that can fail: the call's error comes
// back, the old file is whole and nothing is left under the temporary name. A failing clean-up
// after it (the temporary's delete) does not hide the first failure.
TEST(Files, ACopyOrReplacementThatFailsAtAnyCallGivesThatCallsError) {
  struct Case {
    const char* what;
    // A pointer to member, so that each row can pick which of the host's calls is made to fail and
    // one loop can serve them all.
    FailingCall FailingWritePlatform::*call;
    bool deleteFails;
  };
  const Case cases[] = {
      {"read", &FailingWritePlatform::reads, false},     {"flush", &FailingWritePlatform::flushes, false},
      {"close", &FailingWritePlatform::closes, false},   {"stamp", &FailingWritePlatform::stamps, false},
      {"close, then delete", &FailingWritePlatform::closes, true},
  };
  for (const Case& c : cases) {
    for (bool copy : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (copy ? " of a copy" : " of a replacement"));
      // A failure set on a call that is never made would not happen; the replacement would succeed
      // and the checks below would fail.
      if (!copy && c.call == &FailingWritePlatform::stamps) continue;  // a replacement sets no stamp
      if (!copy && c.call == &FailingWritePlatform::reads) continue;   // nor reads
      FailingSession session;
      session.dir.Write("CUSTOMER.REC", std::string(5000, 'n'));
      session.dir.Write("CUSTOMER.BAK", "the old backup");
      session.host.*c.call = {.failAt = 1, .error = platform::kDriveNotReady, .laterFail = true};
      // The clean-up gets a different error from the main call, so the check can tell which of the
      // two was returned.
      if (c.deleteFails) session.host.deletes = {.failAt = 1, .error = platform::kAccessDenied};
      int error = 0;
      session.Run([&] {
        const std::string bytes = "new";
        error = copy ? common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK")
                     : common::ReplaceFileBytes("CUSTOMER.BAK", {reinterpret_cast<const uint8_t*>(bytes.data()), 3});
      });
      EXPECT_EQ(error, platform::kDriveNotReady);
      EXPECT_EQ(session.dir.Read("CUSTOMER.BAK"), "the old backup");
      // The temporary may remain only in the row where its own delete was made to fail.
      EXPECT_EQ(session.dir.Exists("CUSTOMER.$$$"), c.deleteFails);
    }
  }
}

// Closing and moving in a file give the platform's result, and a move that failed moves nothing:
// the end of the file is not given as its length when the file's position is not there.
TEST(Files, CloseAndSeeksGiveTheirResults) {
  FailingSession session;
  session.dir.Write("X.DAT", std::string(600, 'x'));
  int close = -2, seek = -2, seekRecord = -2;
  int32_t end = -2, position = -2;
  session.Run([&] {
    int handle = 0;
    // A failed ASSERT here leaves only the lambda. The results then keep their -2 and the checks
    // after Run fail as well.
    ASSERT_EQ(common::FileOpen("X.DAT", platform::Access::kRead, handle), 0);
    // Set after the open, so that only the moves are affected. With laterFail the failure lasts
    // beyond the first call, which the second seek and SeekEnd rely on.
    session.host.seeks = {.failAt = 1, .error = platform::kDriveNotReady, .laterFail = true};
    seek = common::FileSeek(handle, 100);
    seekRecord = common::SeekRecord(handle, 268, 2);
    end = common::SeekEnd(handle);
    position = common::FilePos(handle);
    session.host.closes = {.failAt = 1, .error = platform::kDriveNotReady};
    close = common::FileClose(handle);
  });
  EXPECT_EQ(seek, platform::kDriveNotReady);
  EXPECT_EQ(seekRecord, platform::kDriveNotReady);
  EXPECT_EQ(end, 0);
  // Position 1 is the start of the file, where the open left it.
  EXPECT_EQ(position, 1);
  EXPECT_EQ(close, platform::kDriveNotReady);
}

TEST(Files, ShortWriteIsMinusOne) {
  TempDir dir;
  platform::TestOptions options;
  options.directory = dir.path();
  FullDiskPlatform host(options, 10);
  uint32_t done = 0;
  int error = 0;
  common::RunProgram(host, [&] {
    int handle = 0;
    common::FileCreate("X.DAT", 0, handle);
    std::array<uint8_t, 64> buffer{};
    common::BlockWrite(handle, buffer, done, error);
    common::FileClose(handle);
  });
  EXPECT_EQ(done, 10u);
  // A short write is -1, yet done still gives the 10 bytes that went in.
  EXPECT_EQ(error, -1);
}

TEST(Files, ExistsDeleteFreeSpaceAndSearch) {
  Session session;
  session.dir.Write("MAY.CTN", std::string(1920, 'm'));
  session.dir.Write("june.ctn", "j");
  session.dir.Write("NOTES.TXT", "n");
  session.dir.Write("a-very-long-name.ctn", "x");
  bool exists = false, program = false, gone = true;
  int deleted = -9, missing = -9;
  int32_t free = 0, noDrive = 0;
  std::vector<platform::DirEntry> found;
  session.Run([&] {
    exists = common::FileExists("May.Ctn");
    // The test writes no KV.EXE into the directory, and the program's own name is still expected
    // to exist.
    program = common::FileExists("KV.EXE");
    deleted = common::FileDelete("NOTES.TXT");
    missing = common::FileDelete("NOTES.TXT");
    gone = common::FileExists("NOTES.TXT");
    free = common::DiskFree("");
    noDrive = common::DiskFree("Q");
    found = common::FindFiles("*.CTN");
  });
  EXPECT_TRUE(exists);
  EXPECT_TRUE(program);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(missing, 2);
  EXPECT_FALSE(gone);
  EXPECT_GT(free, 0);
  EXPECT_EQ(noDrive, -1);
  // Three files end in .ctn, but a-very-long-name does not fit the DOS 8.3 form and is left out.
  // The others come back in upper case and in name order, though MAY.CTN was written first.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "JUNE.CTN");
  EXPECT_EQ(found[1].name, "MAY.CTN");
  EXPECT_EQ(found[1].size, 1920u);
}

}  // namespace
