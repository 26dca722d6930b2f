// The keyboard poll of a program that works through many records (a printout) on a real terminal
// (a pseudo-terminal of 80 x 25 as xterm): its screen is shown while it polls, every key typed
// comes out of the polls once and in the order typed (a function key's sequence and a lone Esc
// too), and a stop signal ends the program at a poll.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/platform/pty_program.h"

namespace platform {
namespace {

using testing_pty::PtyProgram;
using testing_pty::PutText;

TEST(TerminalPoll, KeysTypedDuringPollsComeOutOnceInOrderAndAStopSignalEndsTheProgram) {
  PtyProgram program([](Platform& host, PtyProgram&) {
    PutText(host, 10, 20, "PRINTING - PRESS ANY KEY TO STOP", 0x1F);
    // The keys, shown when all ten have come.
    std::string got = "GOT:";
    int keys = 0;
    while (true) {  // a record, then a poll, until the program is stopped
      auto key = host.PollKey();
      if (!key) continue;
      got += key->ascii >= 32 && key->ascii < 127 ? std::string(1, static_cast<char>(key->ascii))
                                                  : "<" + std::to_string(key->scan) + ">";
      if (++keys == 10) PutText(host, 12, 20, got, 0x1F);
    }
  });
  EXPECT_NE(program.ReadUntil("PRINTING").find("PRINTING"), std::string::npos) << "the polling program's screen";
  program.Type("abc");
  ::usleep(3000);
  program.Type("de\x1b[15~f");  // F5 among the letters
  ::usleep(3000);
  program.Type("gh");
  ::usleep(100000);
  program.Type("\x1b");  // a lone Esc, told from a sequence by its delay
  const std::string typed = "GOT:abcde<63>fgh<1>";
  std::string shown = program.ReadUntil(typed);
  EXPECT_NE(shown.find(typed), std::string::npos) << shown.substr(shown.rfind("GOT:") == std::string::npos ? 0 : shown.rfind("GOT:"));
  program.Signal(SIGTERM);
  int status = program.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "wait status " << status;
}

}  // namespace
}  // namespace platform
