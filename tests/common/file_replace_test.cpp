// Replacing a file (a save, a copy over a backup, the settings file): the new file keeps the old
// one's rights, a file the program may not write is refused, whatever was planted under the
// temporary name is never written through, and a failure or a kill at any moment leaves the old
// file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "common/console.h"
#include "common/settings.h"
#include "tests/support/kill_loop.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;
using testing_support::TempDir;

std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Each way of replacing a file, applied to name with new bytes.
struct Replacer {
  const char* what;
  const char* name;
  std::function<int(const TempDir&)> replace;
};

const Replacer kReplacers[] = {
    {"a save", "MAY.CTN", [](const TempDir&) { return common::ReplaceFileBytes("MAY.CTN", Bytes("new list")); }},
    {"a copy", "CUSTOMER.BAK",
     [](const TempDir& dir) {
       dir.Write("CUSTOMER.REC", "new customers");
       return common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK");
     }},
    {"the settings file", "KV.CNF",
     [](const TempDir&) {
       common::SettingsTable settings;
       common::SetDefaultSettings(settings);
       return common::SaveSettings(settings);
     }},
};

TEST(FileReplace, TheNewFileKeepsTheOldFilesRights) {
  for (const Replacer& r : kReplacers) {
    for (mode_t mode : {0600, 0640, 0604}) {
      Session session;
      session.dir.Write(r.name, "old");
      ASSERT_EQ(::chmod(session.dir.File(r.name).c_str(), mode), 0);
      int error = -9;
      session.Run([&] { error = r.replace(session.dir); });
      EXPECT_EQ(error, 0) << r.what;
      EXPECT_NE(session.dir.Read(r.name), "old") << r.what;
      EXPECT_EQ(ModeOf(session.dir.File(r.name)), mode) << r.what << " of a file of mode " << std::oct << mode;
    }
  }
}

// What may be found under the temporary name: a leftover of a stopped run, or a link that someone
// who may write the directory planted to have the program write into another file.
TEST(FileReplace, WhateverLiesUnderTheTemporaryNameIsNeverWrittenThrough) {
  enum class Planted { kLeftover, kSymlink, kHardLink, kLinkToDirectory };
  const struct {
    const char* name;
    Planted planted;
  } kCases[] = {{"a leftover", Planted::kLeftover},
                {"a symbolic link", Planted::kSymlink},
                {"a hard link", Planted::kHardLink},
                {"a link to a directory", Planted::kLinkToDirectory}};
  for (const Replacer& r : kReplacers) {
    for (const auto& c : kCases) {
      Session session;
      TempDir outside;
      outside.Write("victim", "keep me");
      const std::string victim = outside.File("victim");
      const std::string temporary = session.dir.File(common::TemporaryBeside(r.name));
      session.dir.Write(r.name, "old");
      switch (c.planted) {
        case Planted::kLeftover:
          session.dir.Write(common::TemporaryBeside(r.name), "half a file from a run that was stopped");
          break;
        case Planted::kSymlink:
          std::filesystem::create_symlink(victim, temporary);
          break;
        case Planted::kHardLink:
          std::filesystem::create_hard_link(victim, temporary);
          break;
        case Planted::kLinkToDirectory:
          std::filesystem::create_directory_symlink(outside.path(), temporary);
          break;
      }
      int error = -9;
      session.Run([&] { error = r.replace(session.dir); });
      EXPECT_EQ(error, 0) << r.what << " over " << c.name;
      EXPECT_NE(session.dir.Read(r.name), "old") << r.what << " over " << c.name;
      EXPECT_EQ(outside.Read("victim"), "keep me") << r.what << " over " << c.name;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << r.what << " over " << c.name;
    }
  }
}

TEST(FileReplace, AFileThatIsNotAFileIsNotReplaced) {
  for (const Replacer& r : kReplacers) {
    for (bool pipe : {false, true}) {
      Session session;
      const std::string path = session.dir.File(r.name);
      if (pipe) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      } else {
        std::filesystem::create_directory(path);
      }
      int error = -9;
      session.Run([&] { error = r.replace(session.dir); });
      EXPECT_EQ(error, 5) << r.what << (pipe ? " over a pipe" : " over a directory");
      struct stat st {};
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_EQ(pipe ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true) << r.what << ": left as it was";
      EXPECT_FALSE(session.dir.Exists(common::TemporaryBeside(r.name))) << r.what;
    }
  }
}

TEST(FileReplace, AReadOnlyFileIsNotReplaced) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "running as root, which may write a file of mode 0444; AFileThatIsNotAFileIsNotReplaced "
                    "covers the refusal";
  }
  for (const Replacer& r : kReplacers) {
    Session session;
    session.dir.Write(r.name, "old");
    ::chmod(session.dir.File(r.name).c_str(), 0444);
    int error = -9;
    session.Run([&] { error = r.replace(session.dir); });
    EXPECT_EQ(error, 5) << r.what;
    EXPECT_EQ(session.dir.Read(r.name), "old") << r.what;
    EXPECT_FALSE(session.dir.Exists(common::TemporaryBeside(r.name))) << r.what;
  }
}

// A disk on which the Nth step of writing a file (a create, write, flush, close or rename) fails.
class FailingStepPlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  int failAt = 0;  // 0: never
  int steps = 0;

  int FileCreate(std::string_view name, int& handle) override {
    return Made(Step() ? platform::kAccessDenied : TestPlatform::FileCreate(name, handle), handle);
  }
  int FileCreateNew(std::string_view name, int& handle) override {
    return Made(Step() ? platform::kAccessDenied : TestPlatform::FileCreateNew(name, handle), handle);
  }
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    if (!Step()) return TestPlatform::FileWrite(handle, buffer, done);
    TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
    return platform::kOk;  // the disk is full half way
  }
  int FileFlush(int handle) override { return Step() ? platform::kDriveNotReady : TestPlatform::FileFlush(handle); }
  // Only the close of a file being written counts: it is the last step of getting it to disk.
  int FileClose(int handle) override {
    int error = TestPlatform::FileClose(handle);
    if (made_.erase(handle) == 0) return error;
    return Step() ? platform::kDriveNotReady : error;
  }
  int FileRename(std::string_view from, std::string_view to) override {
    return Step() ? platform::kAccessDenied : TestPlatform::FileRename(from, to);
  }

 private:
  bool Step() { return ++steps == failAt; }
  int Made(int error, int handle) {
    if (error == 0) made_.insert(handle);
    return error;
  }
  std::set<int> made_;
};

TEST(FileReplace, AFailureAtAnyStepLeavesTheOldFileWhole) {
  for (const Replacer& r : kReplacers) {
    int total = 0;
    {
      testing_support::BasicSession<FailingStepPlatform> count;
      count.dir.Write(r.name, "old");
      count.Run([&] { r.replace(count.dir); });
      total = count.host.steps;
    }
    ASSERT_GE(total, 4) << r.what;
    for (int n = 1; n <= total; ++n) {
      testing_support::BasicSession<FailingStepPlatform> session;
      session.dir.Write(r.name, "old");
      session.host.failAt = n;
      int error = 0;
      session.Run([&] { error = r.replace(session.dir); });
      EXPECT_NE(error, 0) << r.what << ", step " << n << " of " << total << " failing";
      EXPECT_EQ(session.dir.Read(r.name), "old") << r.what << ", step " << n;
      EXPECT_FALSE(session.dir.Exists(common::TemporaryBeside(r.name))) << r.what << ", step " << n;
    }
  }
}

// A real process saving one of two lists over and over, killed at random moments: the list is
// always one of the two whole, keeps its mode, and the next save after the kill succeeds.
TEST(FileReplace, KilledSavesLeaveOneWholeFile) {
  const std::string first(3000, 'a'), second(5000, 'b');
  std::mt19937 random(20261231);
  for (int run = 0; run < 25; ++run) {
    Session session;
    session.dir.Write("MAY.CTN", first);
    ::chmod(session.dir.File("MAY.CTN").c_str(), 0600);
    testing_support::KilledChild child([&](int) {
      for (int i = 0;; ++i) common::ReplaceFileBytes("MAY.CTN", Bytes(i % 2 == 0 ? second : first));
    });
    ASSERT_TRUE(child.Started());
    child.KillAfter(std::chrono::microseconds(200 + random() % 8000));
    const std::string left = session.dir.Read("MAY.CTN");
    EXPECT_TRUE(left == first || left == second) << "run " << run << ": " << left.size() << " bytes";
    EXPECT_EQ(ModeOf(session.dir.File("MAY.CTN")), 0600u) << "run " << run;
    int error = -9;
    session.Run([&] { error = common::ReplaceFileBytes("MAY.CTN", Bytes("after the kill")); });
    EXPECT_EQ(error, 0) << "run " << run;
    EXPECT_EQ(session.dir.Read("MAY.CTN"), "after the kill") << "run " << run;
    EXPECT_FALSE(session.dir.Exists("MAY.$$$")) << "run " << run;
  }
}


TEST(FileReplace, AFirstCopyIsNoMoreOpenThanItsSource) {
  for (mode_t mode : {0600, 0640, 0400}) {
    Session session;
    session.dir.Write("CUSTOMER.REC", "customers");
    ASSERT_EQ(::chmod(session.dir.File("CUSTOMER.REC").c_str(), mode), 0);
    int error = -9;
    session.Run([&] { error = common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK"); });
    EXPECT_EQ(error, 0) << std::oct << mode;
    EXPECT_EQ(session.dir.Read("CUSTOMER.BAK"), "customers");
    // Never more than the source allows, nor more than a new file gets (the umask).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(session.dir.File("CUSTOMER.BAK")), mode & ~mask & 0666u) << std::oct << mode;
  }
}


// A new file written through its temporary (a new packing list, the first settings file) gets the
// rights of any new file, though the temporary was private while it was written.
TEST(FileReplace, ANewFileGetsTheRightsOfANewFile) {
  Session session;
  int error = -9;
  session.Run([&] { error = common::ReplaceFileBytes("JUNE.CTN", Bytes("a new list")); });
  EXPECT_EQ(error, 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(session.dir.File("JUNE.CTN")), 0666u & ~mask);
}


// The temporary is readable by this user only while its bytes go in, whatever it will become.
class TemporaryModePlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  mode_t modeWhileWritten = 0;
  int FileCreateNew(std::string_view name, int& handle) override {
    int error = TestPlatform::FileCreateNew(name, handle);
    struct stat st {};
    if (error == 0 && ::lstat((options().directory + "/" + std::string(name)).c_str(), &st) == 0) {
      modeWhileWritten = st.st_mode & 07777;
    }
    return error;
  }
};

TEST(FileReplace, TheTemporaryIsPrivateWhileItIsWritten) {
  for (const Replacer& r : kReplacers) {
    testing_support::BasicSession<TemporaryModePlatform> session;
    session.dir.Write(r.name, "old");
    ::chmod(session.dir.File(r.name).c_str(), 0644);
    int error = -9;
    session.Run([&] { error = r.replace(session.dir); });
    EXPECT_EQ(error, 0) << r.what;
    EXPECT_EQ(session.host.modeWhileWritten, 0600u) << r.what;
    EXPECT_EQ(ModeOf(session.dir.File(r.name)), 0644u) << r.what;
  }
}

}  // namespace
