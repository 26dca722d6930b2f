/*
 * Turns signals into flags that ordinary code reads later, and puts the terminal back when the
 * process is about to die. A stop or resize handler sets its flag first and then writes a byte to
 * a pipe, so whoever polls the read end wakes to find the flag set. The crash path uses only modes
 * and text stored beforehand, since a handler must not allocate.
 */
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

volatile sig_atomic_t stopSignal = 0;
volatile sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

// The crash restore, ready-made: set by SetTerminalRestore, read by the handlers.
volatile sig_atomic_t restoreArmed = 0;
termios restoreModes{};
std::array<char, 512> resetText{};
size_t resetLength = 0;

// Room to run the crash handler when the fault was a stack overflow.
alignas(16) std::array<char, 64 * 1024> alternateStack{};

void Wake() {
  if (wakePipe[1] >= 0) {
    char byte = 1;
    // The pipe does not block: when it is full the write fails, which loses nothing because the
    // read end is already readable.
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], &byte, 1);
  }
}

void OnStop(int signo) {
  int saved = errno;
  // The signal is blocked while its own handler runs, so the one raised here is delivered on
  // return.
  if (stopSignal != 0) {
    // Asked twice: the program did not get round to ending; end it now.
    RestoreTerminalNow();
    ::signal(signo, SIG_DFL);
    ::raise(signo);
  }
  stopSignal = signo;
  Wake();
  errno = saved;
}

void OnResize(int) {
  int saved = errno;
  resized = 1;
  Wake();
  errno = saved;
}

void OnCrash(int signo) {
  RestoreTerminalNow();
  // SA_RESETHAND has given the signal its default action: raised again, it ends the process.
  ::raise(signo);
}

void Handle(int signo, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signo, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  if (wakePipe[0] < 0 && ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  stack_t stack{};
  stack.ss_sp = alternateStack.data();
  stack.ss_size = alternateStack.size();
  ::sigaltstack(&stack, nullptr);

  for (int signo : kStopSignals) Handle(signo, OnStop, 0);
  // Restarts interrupted calls where the system allows it; the stop signals, without this flag,
  // let them fail with EINTR.
  Handle(SIGWINCH, OnResize, SA_RESTART);
  // SA_NODEFER lets the signal raised in OnCrash act at once.
  for (int signo : kCrashSignals) Handle(signo, OnCrash, SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
  Handle(SIGPIPE, SIG_IGN, 0);
  Handle(SIGXFSZ, SIG_IGN, 0);
}

// Ignored signals stay ignored across exec, unlike handled ones, so SIGPIPE and SIGXFSZ need this
// reset.
void ResetSignalHandlers() {
  for (int signo : kStopSignals) Handle(signo, SIG_DFL, 0);
  for (int signo : kCrashSignals) Handle(signo, SIG_DFL, 0);
  Handle(SIGWINCH, SIG_DFL, 0);
  Handle(SIGPIPE, SIG_DFL, 0);
  Handle(SIGXFSZ, SIG_DFL, 0);
}

int SignalWakeFd() { return wakePipe[0]; }

void DrainSignalWake() {
  if (wakePipe[0] < 0) return;
  char buffer[64];
  while (::read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

int StopSignal() { return stopSignal; }

bool TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

void SetTerminalRestore(const termios& modes, std::string_view text) {
  // Disarmed during the copy, so that a handler breaking in skips a half-written text. A text of
  // 600 bytes is cut to 512.
  restoreArmed = 0;
  restoreModes = modes;
  resetLength = std::min(text.size(), resetText.size());
  std::memcpy(resetText.data(), text.data(), resetLength);
  restoreArmed = 1;
}

void ClearTerminalRestore() { restoreArmed = 0; }

void RestoreTerminalNow() {
  if (restoreArmed == 0) return;
  // Cleared first, so a crash during the restore does not start it again.
  restoreArmed = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &restoreModes);
  size_t done = 0;
  while (done < resetLength) {
    ssize_t put = ::write(STDOUT_FILENO, resetText.data() + done, resetLength - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
}

}  // namespace platform
