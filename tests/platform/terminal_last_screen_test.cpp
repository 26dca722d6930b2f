// The notice a program shows just before it ends or starts another ("SAVING PACKING LIST DATA",
// "STANDBY - LOADING MAIN PROGRAM") reaches the terminal, although no key is waited for after it.
// The program runs on a pseudo-terminal of 80 x 25; the test reads what the terminal was sent.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/terminal_main.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// Everything the terminal is sent until the program has gone (at most a few seconds).
std::string ReadUntilClosed(int master) {
  std::string sent;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;  // the program's side is closed
    sent.append(buffer, static_cast<size_t>(got));
  }
  return sent;
}

void WriteNotice(Platform& host, int row, int col, std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    size_t cell = (static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1) + i) * 2;
    host.Video()[cell] = static_cast<uint8_t>(text[i]);
    host.Video()[cell + 1] = 0x1F;
  }
}

TEST(TerminalLastScreen, TheLastNoticeIsShownWhenTheProgramEndsOrStartsAnother) {
  const struct {
    const char* way;
    std::function<void(Platform&)> leave;
  } kCases[] = {
      {"ends", [](Platform& host) { host.EndProgram(0); }},
      {"starts another", [](Platform& host) { host.StartProgram("NOSUCH.EXE"); }},
  };
  for (const auto& c : kCases) {
    testing_support::TempDir dir;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chdir(dir.path().c_str()) != 0) ::_exit(3);
      ::setenv("TERM", "xterm", 1);
      int status = RunOnTerminal([&](Platform& host) {
        WriteNotice(host, 22, 28, "SAVING PACKING LIST DATA");
        c.leave(host);
        return 0;
      });
      ::_exit(status);
    }
    std::string sent = ReadUntilClosed(master);
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_NE(sent.find("SAVING PACKING LIST DATA"), std::string::npos) << c.way << ": " << sent.size() << " bytes sent";
  }
}

}  // namespace
}  // namespace platform
