// A program on the terminal platform, run in a child process on a pseudo-terminal of 80 x 25 as
// xterm-256color in a temporary directory, and what a test does with it: type keys and read what
// the terminal is sent.
//
// Where the program takes a key it calls `TakeKey`: the key is taken (WaitKey), the test is told,
// and the program waits for the test to let it go on. So the bytes read up to then are those of
// the screen shown before the key, and nothing of the next screen is counted with them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace platform::testing_pty {

// Writes text into the video page from row and col (from 1) in one attribute.
void PutText(Platform& host, int row, int col, std::string_view text, uint8_t attribute);

class PtyProgram {
 public:
  using Body = std::function<void(Platform& host, PtyProgram& program)>;
  // Starts the child; body runs there on the terminal platform, which ends when body returns.
  explicit PtyProgram(const Body& body);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // ---- In the program ---------------------------------------------------------------------------
  // Waits for a key, tells the test, waits for the test to let it go on.
  void TakeKey(Platform& host);
  // When `TakeKey` last had its key (before it told the test).
  std::chrono::steady_clock::time_point KeyTakenAt() const { return keyTakenAt_; }
  // True once the test has said `GoOn` (without waiting for it).
  bool ToldToGoOn();

  // ---- In the test ------------------------------------------------------------------------------
  // Types the key and waits (a few seconds at most) until the program has it; returns the bytes
  // sent to the terminal until then and lets the program go on.
  std::string ScreenBeforeKey(char key);
  // Types bytes on the terminal.
  void Type(std::string_view bytes);
  // Everything the terminal is sent until text is among it (read so far included), or until the
  // time limit.
  std::string ReadUntil(std::string_view text, std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Lets the program go on from `ToldToGoOn`.
  void GoOn();
  // Sends a signal to the program.
  void Signal(int signo);
  // Waits for the program to end (ten seconds at most, then it is killed) and returns its wait
  // status.
  int Wait();

 private:
  // Adds what the terminal has been sent and not read yet to sent_.
  void ReadWaiting();

  testing_support::TempDir dir_;
  int told_[2] = {-1, -1};  // the program has its key
  int goOn_[2] = {-1, -1};  // the program may go on
  int master_ = -1;
  pid_t child_ = -1;
  std::string sent_;  // read from the terminal and not handed to the test yet
  std::chrono::steady_clock::time_point keyTakenAt_;
};

}  // namespace platform::testing_pty
