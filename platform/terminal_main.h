// Starting a program on the user's terminal.
//
// Makes the terminal platform for the current directory (the data directory): takes the
// directory's lock (a second program on the same directory gets a clear message and ends without
// touching a file), puts the terminal in raw mode, runs the program, and restores the terminal on
// every way out. Host bindings come from the environment: MIRO_LPT1 (printer sink), MIRO_DRIVE_A
// and MIRO_DRIVE_B (diskette drives), MIRO_INSERT (the insert state handed from program to program).
#pragma once

#include <functional>

#include "platform/platform.h"

namespace platform {

// run receives the platform and returns the program's exit status (normally common::RunProgram).
int RunOnTerminal(const std::function<int(Platform&)>& run);

}  // namespace platform
