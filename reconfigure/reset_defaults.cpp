// Main-menu selection 15: every setting back to the original defaults.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {

void ResetToDefaults() {
  common::ErrorBeep();
  AskBox("Resets EVERYTHING To The Original Default Settings. Continue? (Y/N):", 9, 0);
  // N, or a key that closed the box (F10 there is acted on by the main menu): nothing changes.
  if (common::ResultKey != 0 || common::LastKeyText != "Y") return;

  // Until the next save KV.CNF does not exist, and every program of the suite starts on its own
  // defaults. A file that cannot be deleted would come back at the next start: the user is told,
  // and nothing is reset.
  int error = common::FileDelete(common::kSettingsFile);
  if (error == platform::kFileNotFound) error = 0;
  // The file is gone for good only once the directory is on disk.
  if (error == 0) error = platform::Current().DirectoryFlush(0);
  if (error != 0) {
    common::ErrorBeep();
    AskBox("CANNOT DELETE '" + std::string(common::kSettingsFile) + "' - DOS ERROR " + std::to_string(error) +
               " - NOTHING RESET:",
           12, 0);
    common::ResultKey = 0;
    return;
  }
  common::ChimeBeep();
  AskBox("ALL SETTINGS HAVE BEEN RESET TO THE ORIGINAL DEFAULT SETTING:", 12, 0);
  common::ResetSettingsFile(Settings);
  common::ResultKey = 0;  // the menu prompt comes back, whatever key closed the notice
}

}  // namespace reconfigure
