/*
 * Owns the state the screens share and resets it in one call.
 */
#include "reconfigure/reconfigure_state.h"

#include <array>

namespace reconfigure {

common::SettingsTable Settings;
bool SettingsLoaded = false;

namespace {
std::array<std::string, 12> categoryLabels;
}  // namespace

// An n of 0 wraps to a huge index, so at() throws as for 13.
std::string& CategoryLabel(int n) { return categoryLabels.at(static_cast<size_t>(n) - 1); }

void ResetReconfigureState() {
  Settings = common::SettingsTable{};
  SettingsLoaded = false;
  categoryLabels = {};
}

}  // namespace reconfigure
