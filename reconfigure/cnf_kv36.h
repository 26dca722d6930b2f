// The reconfigure program CNF-KV36: start-up, the main menu with its three columns (run files,
// settings, functions) and the way out, which saves KV.CNF and starts another program of the suite.
#pragma once

#include <string_view>

#include "common/settings.h"

namespace reconfigure {

// The program's entry function (run with common::RunProgram). Never returns: the only way out is
// starting another program of the suite.
void ReconfigureMain();

// Draws the main menu screen.
void DrawMainMenu();
// The menu loop: takes selections until one of them starts another program.
[[noreturn]] void RunMainMenu();

// Why HandOver came back instead of starting the program.
enum class HandOverFailure {
  kMissingProgram,  // the "MISSING FILE" box was shown and put back what it covered
  kNotSaved,        // KV.CNF or RUNWHAT.DAT could not be written; a box said which and why
};

// The way out: saves KV.CNF (and for CRATEDOC.EXE writes RUNWHAT.DAT) and starts program ("KV.EXE").
// Comes back only when the program is missing or the files could not be written; the settings are
// then still in memory.
HandOverFailure HandOver(std::string_view program);

// The leaving when the program is asked to end from outside (common::OnHangUp), given the settings
// as they were loaded: a restore or erase cut short is finished or undone, and KV.CNF is saved as
// the way out saves it when the settings were changed. No program is started, nothing is asked.
void LeaveOnHangUp(const common::SettingsTable& loaded);

}  // namespace reconfigure
