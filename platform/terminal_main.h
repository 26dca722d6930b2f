// Starting a program on the user's terminal.
//
// Makes the terminal platform for the current directory (the data directory): takes the
// directory's lock (a second program on the same directory gets a clear message and ends without
// touching a file), puts the terminal in raw mode, runs the program, and restores the terminal on
// every way out (normal end, start of the next program, SIGINT, SIGTERM, SIGHUP, a crash).
// Standard input and output must be a terminal of at least 80 x 25 with UTF-8.
//
// Host bindings, from the environment:
//   MIRO_LPT1     where LPT1 output goes: a file to append to, or "|command args" to hand each print
//                 job to a command on its standard input (run directly, never through a shell;
//                 e.g. "|lp -o raw"). Default: append to LPT1.PRN in the data directory.
//   MIRO_DRIVE_A  host directory of drive A: (default ~/.miro-plus/A); a directory that does not
//   MIRO_DRIVE_B  exist is a drive that is not ready (21), like an empty diskette drive. B: likewise.
//   MIRO_INSERT   the keyboard's insert state ("1"/"0"), handed from each program to the next.
// Drive C: is the current directory. "KV.EXE" starts the executable kv beside the running program.
// An overlay (SCREENS.OVL) that the data directory does not hold is read from the programs' own
// files: beside the running program, else ../share/miro-plus/ (program_files.h).
//
// Exit status: the program's own; 1 when there is no terminal, the directory is in use or the
// next program cannot be started; 70 for an internal error; a stop signal ends the process by
// that signal once the program has closed its files.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace platform {

// run receives the platform and returns the program's exit status (normally common::RunProgram).
int RunOnTerminal(const std::function<int(Platform&)>& run);

}  // namespace platform
