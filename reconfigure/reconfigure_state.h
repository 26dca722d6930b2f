// The reconfigure program's program-wide values: the settings table as the screens change it, the
// flag that says it has been loaded, and the category labels of the sales tax screen. The key that
// ended the last input and the last menu key are the common library's ResultKey and LastKeyText.
#pragma once

#include <string>

#include "common/settings.h"

namespace reconfigure {

// Key codes the screens test in ResultKey (the reconfigure program's key reader gives Esc as 27).
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kF1 = -59;
constexpr int kF10 = -68;
constexpr int kUp = -72;
constexpr int kPgUp = -73;
constexpr int kPgDn = -81;

// KV.CNF as held in memory; every screen changes it, only the way out writes it.
extern common::SettingsTable Settings;
// True once LoadSettings has run; coming back to the main menu does not load again.
extern bool SettingsLoaded;

// The label of sales category n (1-12) on the sales tax screen.
std::string& CategoryLabel(int n);

// Starts the values afresh for a run of the program.
void ResetReconfigureState();

}  // namespace reconfigure
