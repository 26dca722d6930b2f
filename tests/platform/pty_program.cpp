/*
 * Runs a test's body in a child process on a pseudo-terminal and keeps it in step with the test.
 * After the fork each side has its own copy of the object, so they share only the terminal and two
 * pipes: `told_` carries "the key is taken" to the test, `goOn_` carries the leave to continue
 * back. The test gathers terminal output in `sent_`, and each call that returns output empties it.
 */
#include "tests/platform/pty_program.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/terminal_main.h"

namespace platform::testing_pty {

void PutText(Platform& host, int row, int col, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Each cell takes two bytes, character then attribute, so row 1, column 3 starts at byte 4.
    // Text longer than its row runs on into the next one.
    size_t cell = (static_cast<size_t>(row - 1) * kColumns + static_cast<size_t>(col - 1) + i) * 2;
    host.Video()[cell] = static_cast<uint8_t>(text[i]);
    host.Video()[cell + 1] = attribute;
  }
}

PtyProgram::PtyProgram(const Body& body) {
  // The pipes must exist before the fork for both sides to hold them. If one fails, `child_` stays
  // -1 and the destructor has no process to kill.
  if (::pipe(told_) != 0 || ::pipe(goOn_) != 0) return;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  child_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (child_ != 0) return;
  if (::chdir(dir_.path().c_str()) != 0) ::_exit(3);
  ::setenv("TERM", "xterm-256color", 1);
  int status = RunOnTerminal([&](Platform& host) {
    body(host, *this);
    host.EndProgram(0);
    return 0;
  });
  ::_exit(status);
}

PtyProgram::~PtyProgram() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  for (int fd : {master_, told_[0], told_[1], goOn_[0], goOn_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

void PtyProgram::TakeKey(Platform& host) {
  host.WaitKey(-1);
  keyTakenAt_ = std::chrono::steady_clock::now();
  char go = 0;
  (void)!::write(told_[1], "k", 1);
  (void)!::read(goOn_[0], &go, 1);
}

// Takes the byte out of the pipe, so one `GoOn` gives true once.
bool PtyProgram::ToldToGoOn() {
  pollfd fd{goOn_[0], POLLIN, 0};
  char go = 0;
  return ::poll(&fd, 1, 0) > 0 && ::read(goOn_[0], &go, 1) == 1;
}

void PtyProgram::ReadWaiting() {
  char buffer[8192];
  while (true) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0) return;
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    sent_.append(buffer, static_cast<size_t>(got));
  }
}

std::string PtyProgram::ScreenBeforeKey(char key) {
  if (::write(master_, &key, 1) != 1) return "(the key could not be sent)";
  char got = 0;
  pollfd fds[2] = {{told_[0], POLLIN, 0}, {master_, POLLIN, 0}};
  for (int waited = 0; waited < 100; ++waited) {
    if (::poll(fds, 2, 100) <= 0) continue;
    // The terminal is drained while waiting; otherwise a child with a large screen could block on
    // a full terminal and never reach its key.
    if (fds[1].revents & POLLIN) ReadWaiting();
    if ((fds[0].revents & POLLIN) && ::read(told_[0], &got, 1) == 1) break;
  }
  // Output sent just before the key was reported may still be unread. It is collected before
  // `GoOn`, so that nothing of the next screen gets in.
  ReadWaiting();
  GoOn();
  return std::exchange(sent_, {});
}

void PtyProgram::Type(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }

std::string PtyProgram::ReadUntil(std::string_view text, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (sent_.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, 20) > 0) ReadWaiting();
  }
  return std::exchange(sent_, {});
}

void PtyProgram::GoOn() { (void)!::write(goOn_[1], "g", 1); }

void PtyProgram::Signal(int signo) { ::kill(child_, signo); }

int PtyProgram::Wait() {
  int status = 0;
  for (int waited = 0; waited < 500; ++waited) {
    ReadWaiting();  // a program that has much to say is not held up by a full terminal
    if (::waitpid(child_, &status, WNOHANG) == child_) {
      // Marks the child as already waited for, so the destructor does not signal a process number
      // that may since belong to another process.
      child_ = -1;
      return status;
    }
    ::usleep(20000);
  }
  ::kill(child_, SIGKILL);
  ::waitpid(child_, &status, 0);
  child_ = -1;
  return status;
}

}  // namespace platform::testing_pty
