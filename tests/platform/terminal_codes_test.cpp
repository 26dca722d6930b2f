// The control strings read from terminfo entries: cursor moves filled in, padding delays left out
// (they are for the terminal library's output routine and would show as text), attribute codes
// joined into one sequence only where every one of them has that form.
#include "platform/terminal_codes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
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
