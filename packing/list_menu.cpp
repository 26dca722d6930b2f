// The packing-list program's main menu and its CLEAR, DELETE, LOAD and QUIT actions.
#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "packing/cratedoc.h"
#include "packing/list_editor.h"
#include "packing/list_files.h"
#include "packing/list_printing.h"
#include "packing/list_sorting.h"
#include "packing/packing_state.h"
#include "packing/screen_helpers.h"
#include "platform/dos_errors.h"

namespace packing {
namespace {

void DrawMenu() {
  ClearProgramScreen();
  common::DrawBox(2, 24, 4, 57, 63, 15);
  common::ShowPrompt("MIRO PLUS - PACKING LISTS", 3, 0, 15, false);
  common::DrawBox(6, 6, 22, 74, 63, 15);
  common::ShowPrompt("CLEAR  - Erase ALL Entries In This List     ", 8, 0, 14, false);
  common::ShowPrompt("DELETE - Eliminate This Packing List File   ", 10, 0, 14, false);
  common::ShowPrompt("EDIT   - View, Add Or Change List Entries   ", 12, 0, 14, false);
  common::ShowPrompt("LOAD   - Load A Different Packing List File ", 14, 0, 14, false);
  common::ShowPrompt("PRINT  - Print A Copy Of This Packing List  ", 16, 0, 14, false);
  common::ShowPrompt("SORT   - Sorted By Description Field Entries", 18, 0, 14, false);
  common::PrintAt(" ESC = QUIT \xB3" + std::string(54, ' ') + "\xB3 F10 = QUIT ", 25, 1, 112);
  common::ShowPrompt("WorkList = " + ListFileName, 25, 0, 112, false);
  common::ShowPrompt("Enter The 1st 'LETTER' Of Your Selection: (C/D/E/L/P/S):", 20, 0, 15, true);
}

void ClearAction() {
  common::ErrorBeep();
  // Only Y or Enter erases: Esc and the function keys leave the list as it is.
  if (common::AskBox(" ERASE ALL EXISTING ENTRIES IN THIS PACKING LIST? (Y/N):", 13, 0) != "Y") return;
  ClearPackingList();
  common::ChimeBeep();
}

// True when the file is gone and another list file is to be chosen.
bool DeleteAction() {
  common::ErrorBeep();
  if (common::AskBox(" DELETE THIS PACKING LIST FILE? (Y/N): ", 14, 0) != "Y") return false;
  int error = common::FileDelete(ListFileName);
  if (error != 0 && error != platform::kFileNotFound) {
    ShowError("CANNOT DELETE '" + ListFileName + "' - IT IS READ-ONLY OR IN USE:", 14);
    return false;
  }
  common::ChimeBeep();
  return true;
}

// The save question of LOAD and QUIT; false when the answer was Y and the list could not be saved,
// so that the user stays in the menu with the list.
bool SaveQuestion(std::string_view question) {
  common::ErrorBeep();
  if (common::AskBox(question, 17, 0) != "Y") return true;
  return SavePackingList();
}

}  // namespace

void RunMenu() {
  while (true) {
    DrawMenu();
    std::string choice = "CDELPQS";
    common::ReadMenuKey(choice);
    if (common::ResultKey == common::key::kMenuEsc || common::ResultKey == common::key::kF10) {
      choice = "Q";
    } else if (common::ResultKey != 0) {
      continue;
    }
    switch (choice[0]) {
      case 'C':
        ClearAction();
        break;
      case 'D':
        if (DeleteAction()) return;
        break;
      case 'E':
        EditPackingList();
        break;
      case 'L':
        if (SaveQuestion(" LOAD NEW FILE - SAVE ANY CHANGES IN THE CURRENT FILE? (Y/N):")) return;
        break;
      case 'P':
        PrintDialog();
        break;
      case 'S':
        SortDialog();
        break;
      case 'Q':
        if (SaveQuestion(" QUIT - SAVE ANY CHANGES IN THIS PACKING LIST FILE? (Y/N):")) QuitToMain(true);
        break;
      default:
        break;
    }
  }
}

}  // namespace packing
