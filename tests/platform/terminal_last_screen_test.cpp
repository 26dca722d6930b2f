// The notice a program shows just before it ends or starts another ("SAVING PACKING LIST DATA",
// "STANDBY - LOADING MAIN PROGRAM") reaches the terminal, although no key is waited for after it.
// The program runs on a pseudo-terminal of 80 x 25; the test reads what the terminal was sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/pty_program.h"

namespace platform {
namespace {

using testing_pty::PtyProgram;

TEST(TerminalLastScreen, TheLastNoticeIsShownWhenTheProgramEndsOrStartsAnother) {
  const struct {
    const char* way;
    std::function<void(Platform&)> leave;
  } kCases[] = {
      {"ends", [](Platform& host) { host.EndProgram(0); }},
      {"starts another", [](Platform& host) { host.StartProgram("NOSUCH.EXE"); }},
  };
  for (const auto& c : kCases) {
    PtyProgram program([&](Platform& host, PtyProgram&) {
      testing_pty::PutText(host, 22, 28, "SAVING PACKING LIST DATA", 0x1F);
      c.leave(host);
    });
    std::string sent = program.ReadUntil("SAVING PACKING LIST DATA");
    program.Wait();
    EXPECT_NE(sent.find("SAVING PACKING LIST DATA"), std::string::npos) << c.way << ": " << sent.size() << " bytes sent";
  }
}

}  // namespace
}  // namespace platform
