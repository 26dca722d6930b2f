// The program asked to end from outside (its terminal closed, SIGHUP or SIGTERM): it leaves as its
// way out does, without a question and without starting another program.
#include "common/console.h"
#include "common/settings.h"
#include "reconfigure/cnf_kv36.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/reconfigure_state.h"

namespace reconfigure {

void LeaveOnHangUp(const common::SettingsTable& loaded) {
  // A restore or an erase is whole or not at all: one stopped before its files took their places
  // (at the pause that shows its working box) leaves its new copies, which go now; one whose
  // replacement was made is finished. The next program would do the same at its start.
  static_cast<void>(SettleDataFiles());  // what is not settled now the next program's start settles

  // The settings are saved as the way out saves them (KV.CNF written whole beside the old one, put
  // in its place, the directory forced to disk), but only when the screens changed them or the file
  // is not there (reset to the defaults): a settings file that nobody changed stays as it stands.
  // Only ended fields are in the table: the field being typed in when the terminal closed is not.
  if (Settings != loaded || !common::FileExists(common::kSettingsFile)) {
    // A save that fails leaves KV.CNF as it was, and there is no one left to tell.
    static_cast<void>(common::SaveSettings(Settings));
  }
}

}  // namespace reconfigure
