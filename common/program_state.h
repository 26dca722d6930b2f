// The program-wide values of the common library that every program shares with its own modules.
//
// Each program's run starts them afresh (`RunProgram`), so a test can run one program after another
// in the same process.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

namespace common {

// The key with which the last function, menu or field ended, as the codes of common/key_codes.h:
// key::kF1 (back one level), key::kF10 (leave), key::kMenuEsc (Esc at a menu key), key::kEnter,
// 0 a menu letter or a field that filled itself.
extern int ResultKey;
// The last key read by the menu-key reader, upper-cased when it was looked up in the choices.
extern std::string LastKeyText;
// The date format of the running program: "MM/DD/YY", "DD/MM/YY" or "YY/MM/DD".
extern std::string DateFormat;
// Today as "MM/DD/YY", whatever the date format (the programs set it at start).
extern std::string TodayMDY;

// Resets the values above, the field editor's options, the console colours and the clock.
void ResetProgramState();

// Runs a program's entry function on a platform from a fresh program state; returns its exit
// status. The entry function ends by returning, by `EndProgram` or by starting another program.
// A program asked to end from outside (platform::HangUp: the terminal closed) is left as its own
// leaving does: the leaving the program gave (`OnHangUp`) runs, what the report printed is sent and
// its print job handed on whole, and the program ends with the hang-up's status.
int RunProgram(platform::Platform& platform, const std::function<void()>& entry);

// What the running program does when it is asked to end from outside, in place of its own way out
// and without a question to the user: close its data files with their checkpoint, stamp them.
// Reset when a program starts; nothing by default (the platform still closes every file).
void OnHangUp(std::function<void()> leave);

// Ends the running program with a status (the files are closed by the platform).
[[noreturn]] void EndProgram(int status = 0);
// Replaces the running program by another of the suite ("KV.EXE"); stops the clock first.
[[noreturn]] void StartProgram(std::string_view name);

}  // namespace common
