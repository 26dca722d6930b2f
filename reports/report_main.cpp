#include "reports/report_main.h"

#include <functional>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/handoff.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/data_files.h"
#include "reports/functions/functions.h"
#include "reports/control/main_menu.h"
#include "reports/control/report_settings.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "store/records/record_files.h"

namespace control {
namespace {

bool IsFunctionWord(const std::string& word) { return word == "INCOME" || word == "PRINT" || word == "REBILL"; }

// The command word: from the hand-off file, or typed at the start prompt. A word typed there that
// is none of the three hands back to the main program at once.
std::string TakeCommand(std::string& handedDateFormat) {
  if (auto handOff = common::TakeHandOff()) {
    handedDateFormat = handOff->dateFormat;
    return handOff->command;
  }
  common::SetColors(7, 0);
  common::ClearScreen();
  common::Locate(1, 1);
  common::ShowCursor(true);
  common::PrintText("Press The 'Enter' Key: ");
  std::string typed = common::UpperCase(common::InputLine());
  if (!IsFunctionWord(typed)) {
    common::PrintLine();
    common::PrintLine("STANDBY: Loading Main Program - KV.EXE ...,");
    common::StartProgram(MainProgram);
  }
  return typed;
}

// Runs a function again and again until it ends with F1 or F10.
void RunFunction(const std::function<void()>& function) {
  do {
    function();
  } while (common::ResultKey != common::key::kF1 && common::ResultKey != common::key::kF10);
}

void RunCommand() {
  if (Command == "PRINT") RunFunction(PrintMenu);
  if (Command == "INCOME") RunFunction(IncomeMenu);
  if (Command == "REBILL") RunFunction(Rebill);
}

}  // namespace

void ReportMain() {
  ResetReportState();
  ResetScreens();
  store::ResetStoreState();

  std::string handedDateFormat;
  Command = TakeCommand(handedDateFormat);
  LoadReportSettings(handedDateFormat);
  LoadScreens();
  OpenDataFiles();
  common::OnHangUp(LeaveOnHangUp);

  common::SetColors(15, 1);
  common::SetBorder(9);
  common::ClearScreen();
  common::SetColors(15, 0);
  common::Locate(1, 1);
  common::ShowCursor(false);
  common::CursorShape(0, 7);
  common::EditOptions("-", true, true, true, true);

  if (Command.empty()) {
    common::ResultKey = common::key::kF10;
  } else if (IsFunctionWord(Command)) {
    RunCommand();
  } else {
    common::ResultKey = common::key::kF1;  // any other word: the main menu
  }
  // F1 from a function (or a word that is none of the three) shows the main menu; a letter there
  // runs its function, which comes back to the menu with F1.
  while (common::ResultKey == common::key::kF1) {
    MainMenu();
    if (common::ResultKey != 0 || Command == "R") break;
    RunCommand();
  }
  LeaveProgram();
}

}  // namespace control
