// What the terminal platform sends to a real terminal (a pseudo-terminal of 80 x 25 as xterm): a
// typed character costs a few bytes, also the one that takes the cursor to the next field; a
// change of the whole screen costs no more than drawing it again after a resize; and short work
// after a key (a notice, then the result) reaches the terminal as one update, while long work
// shows its notice as it goes.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <span>
#include <string>
#include <string_view>

#include "tests/platform/pty_program.h"

namespace platform {
namespace {

using testing_pty::PtyProgram;

void Text(Platform& host, int row, int col, std::string_view text, uint8_t attribute) {
  testing_pty::PutText(host, row, col, text, attribute);
}

void Fill(Platform& host, int row, int col, int cols, uint8_t byte, uint8_t attribute) {
  Text(host, row, col, std::string(static_cast<size_t>(cols), static_cast<char>(byte)), attribute);
}

// A framed screen in the programs' manner, each of its rows in colours of its own.
void DrawScreen(Platform& host, uint8_t frame, uint8_t inside, std::string_view title) {
  Fill(host, 1, 1, 80, 0xCD, frame);
  for (int row = 2; row <= 22; ++row) {
    Fill(host, row, 1, 1, 0xBA, frame);
    Fill(host, row, 2, 78, ' ', inside);
    Fill(host, row, 80, 1, 0xBA, frame);
    Text(host, row, 4 + row, title, static_cast<uint8_t>(inside ^ (row & 7)));
  }
  Fill(host, 23, 1, 80, 0xCD, frame);
  Fill(host, 25, 1, 80, ' ', 0x70);
  Text(host, 25, 2, "F1 = Previous Menu", 0x70);
  Text(host, 25, 50, "WORKING", 0x8F);
}

TEST(TerminalBytes, ATypedCharacterCostsAFewBytesAndAWholeChangeNoMoreThanARedraw) {
  PtyProgram program([](Platform& host, PtyProgram& self) {
    DrawScreen(host, 0x3F, 0x1F, "INCOME & RECEIVABLES");
    Text(host, 14, 51, "--------", 0x1E);  // where the next field goes
    host.CursorState() = Cursor{12, 56, 6, 7, true};
    self.TakeKey(host);  // the first screen
    Text(host, 12, 56, "0", 0x1E);
    host.CursorState().col = 57;
    self.TakeKey(host);  // a typed character
    Text(host, 12, 57, "1", 0x1E);
    host.CursorState().col = 58;
    self.TakeKey(host);  // another one
    Text(host, 12, 58, "4", 0x1E);
    Text(host, 14, 51, "--/--/--", 0x1E);
    host.CursorState() = Cursor{14, 51, 6, 7, true};
    self.TakeKey(host);  // the last one: the next field below takes the cursor and shows its mask
    DrawScreen(host, 0x4E, 0x2F, "TOTALS");
    self.TakeKey(host);  // every row changed
    self.TakeKey(host);  // the same screen drawn again after a resize
  });
  std::string first = program.ScreenBeforeKey('a');
  std::string typed = program.ScreenBeforeKey('b');
  std::string typedAgain = program.ScreenBeforeKey('c');
  std::string nextField = program.ScreenBeforeKey('c');
  std::string change = program.ScreenBeforeKey('d');
  program.Signal(SIGWINCH);
  std::string redraw = program.ScreenBeforeKey('e');
  program.Wait();

  ASSERT_NE(first.find("INCOME & RECEIVABLES"), std::string::npos) << first.size() << " bytes for the first screen";
  EXPECT_NE(typed.find('0'), std::string::npos);
  EXPECT_LT(typed.size(), 16u) << typed;
  EXPECT_LE(typedAgain.size(), 2u) << typedAgain;  // the character, nothing else
  EXPECT_LT(nextField.size(), 16u) << nextField;
  // The move down is a line feed that reaches the terminal as it was sent, not as CR LF.
  EXPECT_EQ(nextField.find('\r'), std::string::npos) << nextField;
  ASSERT_NE(change.find("TOTALS"), std::string::npos);
  ASSERT_NE(redraw.find("TOTALS"), std::string::npos) << "the resize drew nothing";
  EXPECT_LE(change.size(), redraw.size());
}

// One read of the file of long work, in one of the platform's ways.
using Read = void (*)(Platform& host, int handle, std::span<uint8_t> block);

TEST(TerminalBytes, AfterAKeyShortWorkIsOneUpdateAndLongWorkShowsItsNoticeWhileItReads) {
  // The program shows a notice and pauses for no ticks (so that the notice is seen while it
  // works), works, and shows its result. Short work reaches the terminal as its result alone; long
  // work (reading a file over and over, in each of the platform's ways, until the test has seen
  // the notice) shows the notice while it reads, then the result.
  const struct {
    const char* work;
    Read read;  // nothing: short work
  } kCases[] = {
      {"short work", nullptr},
      {"long work by plain reads",
       [](Platform& host, int handle, std::span<uint8_t> block) {
         uint32_t done = 0;
         host.FileSeek(handle, 0);
         host.FileRead(handle, block, done);
       }},
      {"long work by reads at a position",
       [](Platform& host, int handle, std::span<uint8_t> block) {
         uint32_t done = 0;
         host.FileReadAt(handle, 0, block, done);
       }},
      {"long work by mapped reads",
       [](Platform& host, int handle, std::span<uint8_t> block) {
         uint32_t done = 0;
         host.FileReadMapped(handle, 0, block, done);
       }},
      {"long work by the fields of records",
       [](Platform& host, int handle, std::span<uint8_t> block) {
         uint32_t done = 0;
         host.FileReadFields(handle, 0, 64, 16, 0, 8, block.first(128), done);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.work);
    PtyProgram program([&c](Platform& host, PtyProgram& self) {
      DrawScreen(host, 0x3F, 0x1F, "INCOME & RECEIVABLES");
      self.TakeKey(host);
      DrawScreen(host, 0x3F, 0x1F, "WORKING NOTE");
      // On a machine so busy that the moment after the key has passed already, the notice is
      // shown at once: the result says so, and the test cannot tell anything from it.
      bool onTime = std::chrono::steady_clock::now() - self.KeyTakenAt() < std::chrono::milliseconds(40);
      host.WaitTicks(0);
      if (c.read != nullptr) {
        int handle = -1;
        std::array<uint8_t, 1024> block{};
        uint32_t done = 0;
        host.FileCreate("DATA.BIN", handle);
        host.FileWrite(handle, block, done);
        while (!self.ToldToGoOn()) c.read(host, handle, block);
        host.FileClose(handle);
      }
      DrawScreen(host, 0x4E, 0x2F, onTime ? "THE TOTALS" : "THE TOTALS, LATE");
      self.TakeKey(host);
    });
    program.ScreenBeforeKey('a');
    if (c.read != nullptr) {
      std::string working = program.ReadUntil("WORKING NOTE");
      EXPECT_NE(working.find("WORKING NOTE"), std::string::npos) << "the notice was not shown while the file was read";
      program.GoOn();
    }
    std::string step = program.ScreenBeforeKey('b');
    program.Wait();
    EXPECT_NE(step.find("THE TOTALS"), std::string::npos);
    if (c.read == nullptr && step.find("LATE") == std::string::npos) {
      EXPECT_EQ(step.find("WORKING NOTE"), std::string::npos) << "the notice of short work was sent";
    }
  }
}

}  // namespace
}  // namespace platform
