// The income menu: the four summaries of the invoice file and the unpaid search. It is the
// reports program's function for the command "INCOME" and the main-menu letter "S".
#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/functions/functions.h"
#include "reports/control/screens.h"
#include "reports/functions/income_screen.h"
#include "reports/functions/unpaid_search.h"

namespace control {

void IncomeMenu() {
  while (true) {
    ShowScreen(7);
    common::ShowPrompt("BREAKDOWN OF INCOME BY DATE & CATEGORY", 5, 0, 112, false);
    std::string choices = "12345";
    while (true) {
      common::Locate(21, 61);
      common::ShowCursor(true);
      choices = "12345";
      common::ReadMenuKey(choices);
      if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return;
      if (common::ResultKey == 0) break;
      common::ErrorBeep();  // Esc, F5 and the cursor keys lead nowhere from here
    }
    if (choices == "5") {
      reports::UnpaidSearch();
    } else {
      reports::IncomeSummary(choices[0] - '0');
    }
    if (common::ResultKey == common::key::kF10) return;
  }
}

}  // namespace control
