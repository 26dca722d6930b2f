// Signals while a program runs on the terminal.
//
// - SIGINT, SIGTERM and SIGHUP ask the program to end: the platform tells it at its next key wait,
//   pause or poll (HangUp), the program leaves as it does by itself (its data files closed with
//   their checkpoint, the print job it holds handed on whole), the terminal is restored, and the
//   process then ends by that signal. A second one while the first is pending ends the process at
//   once, with the terminal restored.
// - SIGWINCH tells that the terminal was resized.
// - SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL put the terminal back with async-signal-safe calls
//   only (tcsetattr and one write of a reset text made ready beforehand), then end the process as
//   the signal would.
// - SIGPIPE is ignored: a printer command that has gone shows as a write that failed.
// - SIGXFSZ is ignored: a write beyond the file-size limit (ulimit -f) fails as on a full disk,
//   and the program says so and goes on, rather than dying with the terminal raw.
// Each signal also wakes the key wait through a pipe, so no signal is missed between two checks.
#pragma once

#include <termios.h>

#include <string_view>

namespace platform {

void InstallSignalHandlers();
// Gives every signal handled here back its default (before the next program takes the process).
void ResetSignalHandlers();

// The descriptor that becomes readable when a signal has come, for poll; -1 before installation.
int SignalWakeFd();
// Empties the wake descriptor.
void DrainSignalWake();

// The stop signal that has come (SIGINT, SIGTERM, SIGHUP), 0 for none.
int StopSignal();
// True once after each resize of the terminal.
bool TakeResize();

// What puts the terminal back after a crash: the terminal modes to set on standard input and the
// text to write to standard output. Both are kept ready so that a signal handler can use them.
void SetTerminalRestore(const termios& modes, std::string_view resetText);
void ClearTerminalRestore();
// Puts the terminal back now if a restore is set, and clears it (async-signal-safe).
void RestoreTerminalNow();

}  // namespace platform
