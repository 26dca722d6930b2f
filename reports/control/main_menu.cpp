/*
 * Runs the main menu as two nested loops: the outer one draws the screen, the inner one reads keys
 * until F10 or a listed letter comes. The choice leaves through common::ResultKey and Command, on
 * which LeaveProgram acts.
 */
#include "reports/control/main_menu.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"

namespace control {

void MainMenu() {
  while (true) {
    ShowScreen(2);
    common::ShowPrompt(std::string(11, ' '), 6, 56, 112, false);
    common::ClockOn(true);
    common::ShowPrompt(" " + TodayText + " ", 6, 14, 112, false);
    common::ShowPrompt(" ", 21, 61, 15, true);
    while (true) {
      common::Locate(21, 61);
      common::ShowCursor(true);
      // Filled afresh on each pass, because ReadMenuKey takes the string by reference and may
      // change it.
      std::string choices = "CIPSER";
      common::ReadMenuKey(choices);
      common::ClockOn(false);
      if (common::ResultKey == common::key::kF10) return;
      if (common::ResultKey == 0) break;
      // Esc, F1 and the other keys that end the reader lead nowhere from here.
      common::ErrorBeep();
      // The clock was stopped after the key was read, so a refused key must start it again.
      common::ClockOn(true);
    }
    const std::string letter = common::LastKeyText;
    if (letter == "C" || letter == "I") {
      platform::Current().startWish = letter == "C" ? "CUSTOMER" : "INVOICE";  // where KV.EXE opens
      common::ResultKey = common::key::kF1;
      return;
    }
    if (letter == "E") {
      common::ResultKey = common::key::kF10;
      return;
    }
    if (letter == "P") {
      Command = "PRINT";
      return;
    }
    if (letter == "S") {
      Command = "INCOME";
      return;
    }
    if (letter == "R") {
      // Command becomes "R" only when the program file exists; otherwise the box is shown and the
      // outer loop draws the menu again.
      if (common::FileExists(ReconfigureProgram)) {
        Command = "R";
        return;
      }
      common::WarningBeep();
      common::AskBox(std::string("MISSING FILE: '") + ReconfigureProgram + "' DOES NOT EXIST!", 12, 0);
    }
  }
}

}  // namespace control
