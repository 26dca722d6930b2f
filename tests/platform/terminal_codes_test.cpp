// The control strings read from terminfo entries: cursor moves filled in, padding delays left out
// (they are for the terminal library's output routine and would show as text), attribute codes
// joined into one sequence only where every one of them has that form.
#include "platform/terminal_codes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

struct Case {
  const char* term;
  const char* lastCellMove;  // moveTo(24, 79)
  int colourCount;
  bool attributesInOne;
};

TEST(TerminalCodesTest, TerminfoEntriesGiveCodesReadyToSend) {
  const Case kCases[] = {
      {"xterm-256color", "\x1b[25;80H", 16, true},
      {"xterm", "\x1b[25;80H", 8, true},
      {"linux", "\x1b[25;80H", 8, true},
      {"vt100", "\x1b[25;80H", 0, true},  // its codes carry padding delays
  };
  int output = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(output, 0);
  for (const Case& c : kCases) {
    ::setenv("TERM", c.term, 1);
    TerminalCodes codes;
    std::string error;
    ASSERT_TRUE(LoadTerminalCodes(output, codes, error)) << c.term << ": " << error;
    EXPECT_EQ(codes.moveTo(24, 79), c.lastCellMove) << c.term;
    EXPECT_EQ(codes.colourCount, c.colourCount) << c.term;
    EXPECT_EQ(codes.attributeNumbers.has_value(), c.attributesInOne) << c.term;
    for (const std::string* code : {&codes.normal, &codes.bold, &codes.blink, &codes.reverse, &codes.clear,
                                    &codes.cursorNormal, &codes.cursorHidden, &codes.leaveFullScreen}) {
      EXPECT_EQ(code->find("$<"), std::string::npos) << c.term << ": a padding delay in a code to send";
    }
    if (codes.attributeNumbers) {
      EXPECT_EQ(codes.attributeNumbers->normal, "0") << c.term;
      EXPECT_EQ(codes.attributeNumbers->blink, "5") << c.term;
      if (c.colourCount >= 8) {
        EXPECT_EQ(codes.attributeNumbers->background[4], "44") << c.term;
      }
    }
    UnloadTerminalCodes();
  }
  ::close(output);
}

TEST(TerminalCodesTest, ALineFeedOrCarriageReturnIsAMoveOnlyWhereTheOutputSendsItUnchanged) {
  // xterm moves down a line by a line feed and to the first column by a carriage return; a
  // terminal whose settings turn a line feed into CR LF (as a shell's do) would also lose the
  // column, so the move down is then its "ESC [ n B".
  ::setenv("TERM", "xterm-256color", 1);
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const struct {
    const char* what;
    tcflag_t outputFlags;
    const char* down2;
    const char* toFirstColumn;
  } kCases[] = {
      {"nothing translated", OPOST, "\n\n", "\r"},
      {"line feed sent as CR LF", OPOST | ONLCR, "\x1b[2B", "\r"},
      {"carriage return dropped at the first column", OPOST | ONOCR, "\n\n", ""},
      {"no output processing at all", ONLCR | OCRNL, "\n\n", "\r"},
  };
  for (const auto& c : kCases) {
    termios modes{};
    ASSERT_EQ(::tcgetattr(slave, &modes), 0);
    modes.c_oflag = c.outputFlags;
    ASSERT_EQ(::tcsetattr(slave, TCSANOW, &modes), 0);
    TerminalCodes codes;
    std::string error;
    ASSERT_TRUE(LoadTerminalCodes(slave, codes, error)) << error;
    EXPECT_EQ(codes.down(2), c.down2) << c.what;
    EXPECT_EQ(codes.carriageReturn, c.toFirstColumn) << c.what;
    EXPECT_EQ(codes.backward(2), "\b\b") << c.what;
    EXPECT_EQ(codes.backward(6), "\x1b[6D") << c.what;
    UnloadTerminalCodes();
  }
  ::close(slave);
  ::close(master);
}

TEST(TerminalCodesTest, AnUnknownTerminalIsSaidByName) {
  ::setenv("TERM", "no-such-terminal-here", 1);
  int output = ::open("/dev/null", O_WRONLY);
  TerminalCodes codes;
  std::string error;
  EXPECT_FALSE(LoadTerminalCodes(output, codes, error));
  EXPECT_NE(error.find("\"no-such-terminal-here\""), std::string::npos) << error;
  ::close(output);
}

}  // namespace
}  // namespace platform
