// A file-size limit (ulimit -f) makes a write beyond it fail as on a full disk: the write moves
// what fits and says so, and the program lives on to report it, on the terminal and in the tools.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <vector>

#include "platform/batch_platform.h"
#include "platform/host_disk.h"
#include "platform/terminal_signals.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

TEST(FileSizeLimit, AWriteBeyondItIsAShortWriteNotAKilledProgram) {
  const struct {
    const char* platform;
    std::function<void()> install;
  } kCases[] = {
      {"terminal", [] { InstallSignalHandlers(); }},
      {"batch", [] { static BatchPlatform batch("/"); }},
  };
  for (const auto& c : kCases) {
    TempDir dir;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_DFL);  // as a program starts, whatever this test process set before
      c.install();
      HostDisk disk(DriveMap{dir.path(), {}, {}});
      rlimit limit{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      int handle = -1;
      if (disk.Create("BIG.DAT", handle) != kOk) ::_exit(3);
      std::vector<uint8_t> bytes(10000, 'x');
      uint32_t done = 0;
      int error = disk.Write(handle, bytes, done);
      ::_exit(error == kOk && done == 4096 ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << c.platform << ": killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.platform << ": status " << status;
  }
}

}  // namespace
}  // namespace platform
