// The way out of the program: KV.CNF saved, the hand-off file for the packing-list program, and the
// start of the next program.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/handoff.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reconfigure/cnf_kv36.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

// What a failed write was, for the user: a short write is a full disk, anything else its number.
std::string WriteErrorText(int error) {
  if (error == platform::kShortTransfer) return "DISK FULL";
  return "DOS ERROR " + std::to_string(error);
}

}  // namespace

HandOverFailure HandOver(std::string_view program) {
  if (!common::FileExists(program)) {
    common::ErrorBeep();
    AskBox("MISSING FILE - " + std::string(program) + ":", 15, 0);
    return HandOverFailure::kMissingProgram;
  }
  common::DrawBox(7, 15, 11, 66, 79, 15);
  common::ShowPrompt(" SAVING ALL SETTINGS - LOADING \"" + std::string(program) + "\"", 9, 0, 143, false);

  // Both files are written beside the old ones and take their places only when whole, so a failure
  // leaves each as it was; the next program is started only when both are in place.
  std::string failedFile = common::kSettingsFile;
  int error = common::SaveSettings(Settings);
  if (error == 0 && program == "CRATEDOC.EXE") {
    failedFile = common::kHandOffFile;
    error = common::WriteHandOff({"CRATEDOC", Settings[common::setting::ClockFormat],
                                  Settings[common::setting::DateFormat]});
  }
  if (error != 0) {
    common::ErrorBeep();
    AskBox("CANNOT WRITE '" + failedFile + "' - " + WriteErrorText(error) + ":", 15, 0);
    return HandOverFailure::kNotSaved;
  }

  common::Locate(25, 80);
  common::ShowCursor(false);
  common::StartProgram(program);
}

}  // namespace reconfigure
