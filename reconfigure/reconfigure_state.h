// The reconfigure program's program-wide values: the settings table as the screens change it, the
// flag that says it has been loaded, and the category labels of the sales tax screen. The key that
// ended the last input and the last menu key are the common library's ResultKey and LastKeyText.
#pragma once

#include <string>

#include "common/key_codes.h"
#include "common/settings.h"

namespace reconfigure {

// Key codes the screens test in ResultKey (the reconfigure program's key reader gives Esc as kEsc,
// the common menu-key reader as kMenuEsc).
using common::key::kEnter, common::key::kEsc, common::key::kF1, common::key::kF10, common::key::kMenuEsc,
    common::key::kPgDn, common::key::kPgUp, common::key::kUp;

// KV.CNF as held in memory; every screen changes it, only the way out writes it.
extern common::SettingsTable Settings;
// True once LoadSettings has run; coming back to the main menu does not load again.
extern bool SettingsLoaded;

// The label of sales category n (1-12) on the sales tax screen.
std::string& CategoryLabel(int n);

// Starts the values afresh for a run of the program.
void ResetReconfigureState();

}  // namespace reconfigure
