// What the terminal platform sends to a real terminal (a pseudo-terminal of 80 x 25 as xterm): a
// typed character costs a few bytes, also the one that takes the cursor to the next field, and a change of the whole screen no more than drawing it
// again after a resize. The program in the child draws a screen, takes a key, and says on a pipe
// that it has the key; the bytes read from the terminal up to then are those of the screen shown
// before the key. The program then waits for the test to let it go on, so that nothing of the
// next screen is counted with this one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/terminal_main.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

void Fill(Platform& host, int row, int col, int cols, uint8_t byte, uint8_t attribute) {
  for (int c = col; c < col + cols; ++c) {
    size_t cell = (static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(c - 1)) * 2;
    host.Video()[cell] = byte;
    host.Video()[cell + 1] = attribute;
  }
}

void Text(Platform& host, int row, int col, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) Fill(host, row, col + static_cast<int>(i), 1, static_cast<uint8_t>(text[i]), attribute);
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

// Everything the terminal has been sent and not read yet.
std::string ReadWaiting(int master) {
  std::string sent;
  char buffer[8192];
  while (true) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return sent;
    ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) return sent;
    sent.append(buffer, static_cast<size_t>(got));
  }
}

struct Pipes {
  int told[2];    // the program has the key
  int goOn[2];    // the program may go on
};

// Sends a key and waits until the program has it (at most a few seconds); then returns the bytes
// of the screen that the program showed before taking it, and lets the program go on.
std::string ScreenBeforeKey(int master, const Pipes& pipes, char key) {
  int told = pipes.told[0];
  std::string sent;
  if (::write(master, &key, 1) != 1) return "(the key could not be sent)";
  char got = 0;
  pollfd fds[2] = {{told, POLLIN, 0}, {master, POLLIN, 0}};
  for (int waited = 0; waited < 100; ++waited) {
    if (::poll(fds, 2, 100) <= 0) continue;
    if (fds[1].revents & POLLIN) sent += ReadWaiting(master);
    if ((fds[0].revents & POLLIN) && ::read(told, &got, 1) == 1) break;
  }
  sent += ReadWaiting(master);
  (void)!::write(pipes.goOn[1], "g", 1);
  return sent;
}

TEST(TerminalBytes, ATypedCharacterCostsAFewBytesAndAWholeChangeNoMoreThanARedraw) {
  testing_support::TempDir dir;
  Pipes pipes{};
  ASSERT_EQ(::pipe(pipes.told), 0);
  ASSERT_EQ(::pipe(pipes.goOn), 0);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  ASSERT_GE(child, 0);
  if (child == 0) {
    int tell = pipes.told[1];
    int wait = pipes.goOn[0];
    if (::chdir(dir.path().c_str()) != 0) ::_exit(3);
    ::setenv("TERM", "xterm-256color", 1);
    int status = RunOnTerminal([tell, wait](Platform& host) {
      auto key = [&] {
        host.WaitKey(-1);
        char go = 0;
        (void)!::write(tell, "k", 1);
        (void)!::read(wait, &go, 1);
      };
      DrawScreen(host, 0x3F, 0x1F, "INCOME & RECEIVABLES");
      Text(host, 14, 51, "--------", 0x1E);  // where the next field goes
      host.CursorState() = Cursor{12, 56, 6, 7, true};
      key();  // the first screen
      Text(host, 12, 56, "0", 0x1E);
      host.CursorState().col = 57;
      key();  // a typed character
      Text(host, 12, 57, "1", 0x1E);
      host.CursorState().col = 58;
      key();  // another one
      Text(host, 12, 58, "4", 0x1E);
      Text(host, 14, 51, "--/--/--", 0x1E);
      host.CursorState() = Cursor{14, 51, 6, 7, true};
      key();  // the last one: the next field below takes the cursor and shows its mask
      DrawScreen(host, 0x4E, 0x2F, "TOTALS");
      key();  // every row changed
      key();  // the same screen drawn again after a resize
      host.EndProgram(0);
      return 0;
    });
    ::_exit(status);
  }
  std::string first = ScreenBeforeKey(master, pipes, 'a');
  std::string typed = ScreenBeforeKey(master, pipes, 'b');
  std::string typedAgain = ScreenBeforeKey(master, pipes, 'c');
  std::string nextField = ScreenBeforeKey(master, pipes, 'c');
  std::string change = ScreenBeforeKey(master, pipes, 'd');
  ::kill(child, SIGWINCH);
  std::string redraw = ScreenBeforeKey(master, pipes, 'e');
  ::close(master);
  for (int fd : {pipes.told[0], pipes.told[1], pipes.goOn[0], pipes.goOn[1]}) ::close(fd);
  int status = 0;
  ::waitpid(child, &status, 0);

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

}  // namespace
}  // namespace platform
