// Selection 12, the backup menu: A puts the .BAK copies back, B makes the insurance backups on the
// other diskette drive, C copies them back.
#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/backup_menu.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

void DrawBackupMenu() {
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 31, 4, 49, 63, 15);
  common::ShowPrompt("BACKUP FILES", 3, 0, 15, false);
  common::DrawBox(7, 10, 17, 70, 63, 15);
  common::ShowPrompt("A> - Convert 'BAK' Files To 'REC' Data Files        ", 9, 0, 14, false);
  common::ShowPrompt("B> - Convert 'REC' Data Files To 'Insurance' Backups", 11, 0, 14, false);
  common::ShowPrompt("C> - Convert 'Insurance' Backups To 'REC' Data Files", 13, 0, 14, false);
  ShowKeyLine();
  common::ShowPrompt("Make Your Selection: (A/B/C): ", 15, 0, 15, true);
}

}  // namespace

void BackupMenu() {
  while (true) {
    DrawBackupMenu();
    ReadChoiceKey("ABC");
    if (common::ResultKey == kF1 || common::ResultKey == kF10) return;
    BackupNext next = BackupNext::kMainMenu;
    if (common::LastKeyText == "B") {
      next = MakeInsuranceBackups();
    } else if (common::LastKeyText == "C") {
      next = RestoreInsuranceBackups();
    } else {
      RestoreBakFiles();  // A, and Esc or Up
    }
    if (next == BackupNext::kMainMenu) return;
  }
}

}  // namespace reconfigure
