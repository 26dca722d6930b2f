// Until the rebill function is built, its command shows a one-line box and goes back to the main
// menu (F10 leaves the program).
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reports/functions/functions.h"

namespace control {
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
  common::ResultKey = key.ascii == 0 && key.scan == 68 ? -68 : -59;
}

}  // namespace

void Rebill() { NotAvailableYet("RE-BILLING"); }

}  // namespace control
