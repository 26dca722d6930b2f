// The print menu (screen image 9): the reports program's function for the command "PRINT" and the
// main-menu letter "P". Each letter checks the printer before its report:
//
//   A  the customer address directory, short or complete
//   I  the income (invoice) ledgers
//   L  mailing labels
//   T  the telephone list
//   S  customer statements
//
// The printer takes these reports at 132 columns on condensed print. The printer's line is never
// broken by the program (common/printer.h), and no line of these reports passes column 131, so the
// wide carriage needs nothing sent to it.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/customer_lists.h"
#include "reports/functions/functions.h"
#include "reports/functions/invoice_lists.h"
#include "reports/functions/label_menu.h"
#include "reports/functions/statements.h"

namespace control {
namespace {

// The box of "A" over the print menu. False when the user left it with F1 or another key that
// leads back (the print menu is shown again) or F10 (common::ResultKey kF10).
bool ChooseDirectory() {
  common::DrawBox(9, 14, 17, 69, 47, 15);
  common::ShowPrompt("\"PRINT ADDRESS DIRECTORY\"", 10, 0, 15, false);
  common::ShowPrompt("1 - SHORT LIST ---- One Line Per Entry  ", 12, 0, 14, false);
  common::ShowPrompt("2 - COMPLETE DATA - Four Lines Per Entry", 14, 0, 14, false);
  common::ShowPrompt("Enter 'NUMBER' Of Your Choice:", 16, 0, 15, true);
  std::string choices = "12";
  common::ReadMenuKey(choices);
  if (common::ResultKey != 0) return false;
  ReportMode = choices;
  return true;
}

}  // namespace

void PrintMenu() {
  while (true) {
    ShowScreen(9);
    common::ResultKey = 0;
    ReportMode.clear();
    common::SetColors(15, 0);
    common::Locate(21, 61);
    common::ShowCursor(true);
    std::string choices = "ALITS";
    common::ReadMenuKey(choices);
    if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return;
    if (common::ResultKey != 0) {
      common::ErrorBeep();  // Esc, F5 and the cursor keys lead nowhere from here
      continue;
    }
    ReportMode = choices;
    common::WaitPrinter();
    if (common::ResultKey == common::key::kF10) return;
    if (common::ResultKey == common::key::kF1) continue;

    if (choices == "A") {
      if (ChooseDirectory()) reports::PrintDirectory();
    } else if (choices == "I") {
      reports::LedgerMenu();
    } else if (choices == "L") {
      reports::LabelsMenu();
    } else if (choices == "T") {
      reports::PrintTelephoneList();
    } else if (choices == "S") {
      reports::StatementsMenu();
    }
    if (common::ResultKey == common::key::kF10) return;
  }
}

}  // namespace control
