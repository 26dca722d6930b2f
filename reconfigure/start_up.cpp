// Start-up of the reconfigure program: the main menu first, then the settings, then the menu loop.
#include "common/console.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reconfigure/cnf_kv36.h"
#include "reconfigure/reconfigure_state.h"

namespace reconfigure {

void ReconfigureMain() {
  ResetReconfigureState();
  DrawMainMenu();
  if (!SettingsLoaded) {
    common::LoadSettings(Settings);
    SettingsLoaded = true;
  }
  // From here a closed terminal saves what the screens changed, as the way out does.
  common::OnHangUp([loaded = Settings] { LeaveOnHangUp(loaded); });
  RunMainMenu();
}

}  // namespace reconfigure
