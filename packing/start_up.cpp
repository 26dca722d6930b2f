// Start-up of the packing-list program, the file-name screen and the way back to the main program.
#include "common/console.h"
#include "common/formats.h"
#include "common/dialogue.h"
#include "common/handoff.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "packing/cratedoc.h"
#include "packing/list_files.h"
#include "packing/packing_state.h"
#include "packing/screen_helpers.h"

namespace packing {

void CrateDocMain() {
  ResetPackingState();
  common::EditOptions("-", true, true, true, true);

  std::string dateFormat = "MM/DD/YY";
  if (auto handOff = common::TakeHandOff(true)) {
    Command = handOff->command;
    dateFormat = handOff->dateFormat;
  } else {
    common::ClearScreen();
    common::PrintText("Please Press Enter Key: ");
    Command = common::InputLine();
  }
  if (common::UpperCase(Command) != "CRATEDOC") {
    common::ClearScreen();
    common::PrintLine();
    common::PrintLine("Loading Main Program - KV.EXE");
    common::StartProgram("KV.EXE");
  }
  common::DateFormat = common::KnownDateFormat(dateFormat);
  common::TodayMDY = common::TodayTextIn("MM/DD/YY");
  TodayText = common::TodayTextIn(common::DateFormat);

  RemoveListLeftovers();
  // No leaving is given for a hang-up: the list file changes only when the user answers Y to a
  // save question, and a closed terminal answers nothing. What CLEAR, SORT, the editor and its line
  // inserts and deletes did is still only in memory and is let go, as after N: a save would make
  // those changes for the user, and a cleared list would delete the file. No file is open while the
  // program waits for a key, and a save under way is never cut (it waits for no key), so the file
  // stands as last saved and no NAME.$$$ is left; what was printed is handed on by the end itself.

  // The file choice comes back after DELETE and LOAD.
  while (true) {
    ClearPackingList();
    if (!ChooseListFile()) QuitToMain(false);
    if (!LoadPackingList()) continue;
    ReadSettings();
    LoadInventory();
    RunMenu();
  }
}

bool ChooseListFile() {
  ClearProgramScreen();
  common::DrawBox(4, 20, 6, 60, 63, 15);
  common::ShowPrompt("MIRO PLUS - PACKING LIST ", 5, 0, 15, false);
  common::ErrorBeep();
  common::DrawBox(8, 9, 22, 71, 63, 15);
  common::ShowPrompt("Enter File Name Of Packing List To Be Created Or Edited:", 10, 0, 15, false);
  common::ShowPrompt("(Press 'Enter' For Default Name Of 'CRATEDOC.CTN')", 14, 0, 7, false);
  common::ShowPrompt("(Press F5 Key For Packing List File Directory)", 16, 0, 14, false);

  while (true) {
    std::string name;
    common::TextField(name, 8, 12, 35, common::kAnyText, false, 15);
    if (common::ResultKey == common::key::kEsc || common::ResultKey == common::key::kF10) return false;
    if (common::ResultKey == common::key::kF5) {
      name = common::UpperCase(ChooseFileFromDirectory("*.CTN", "Packing Lists"));
    }
    if (auto fileName = ListFileNameFor(name)) {
      ListFileName = *fileName;
      break;
    }
    // A name with a path, a drive or a device in it would open a file outside the data directory;
    // one beyond ASCII would make a file that no other program shows by its name.
    std::string base = ListBaseName(name);
    if (IsDeviceName(base)) {
      ShowError("'" + base + "' IS A DEVICE, NOT A FILE NAME:", 19);
    } else {
      ShowError(std::string("INVALID FILE NAME - UP TO 8 LETTERS, DIGITS OR ") + kListNameSigns + ":", 19);
    }
  }

  common::DrawBox(9, 24, 13, 56, 63, 15);
  common::ShowPrompt(ListFileName == kDefaultListFile ? "Loading Default File" : "Loading Packing List", 10, 0, 7, false);
  common::ShowPrompt(ListFileName, 12, 0, 15, false);
  return true;
}

void QuitToMain(bool withStandby) {
  if (withStandby) {
    common::DrawBox(22, 17, 24, 63, 79, 15);
    common::ShowPrompt("STANDBY" + std::string(26, ' ') + "STANDBY", 23, 0, 143, false);
    common::ShowPrompt("LOADING MAIN PROGRAM", 23, 0, 15, false);
    common::Locate(25, 80);
    common::ShowCursor(false);
  }
  common::StartProgram("KV.EXE");
}

}  // namespace packing
