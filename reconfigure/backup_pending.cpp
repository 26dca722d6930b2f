// Until the backup menu and the erase are built, each selection shows a one-line box and goes back
// to the main menu (F10 leaves the program).
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_menu.h"
#include "reconfigure/reconfigure_state.h"

namespace reconfigure {
namespace {

void NotAvailableYet(const std::string& what) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::WarningBeep();
  const std::string text = " " + what + " IS NOT AVAILABLE YET - PRESS ANY KEY: ";
  const int left = 40 - static_cast<int>(text.size()) / 2 - 3;
  common::DrawBox(11, left, 13, left + static_cast<int>(text.size()) + 6, 79, 15);
  common::ShowPrompt(text, 12, 0, 15, true);
  platform::KeyPress key = common::WaitKeyPress();
  common::ResultKey = key.ascii == 0 && key.scan == 68 ? kF10 : kF1;
}

}  // namespace

void BackupMenu() { NotAvailableYet("THE BACKUP MENU"); }
void EraseDataFiles() { NotAvailableYet("ERASING DATA FILES"); }

}  // namespace reconfigure
