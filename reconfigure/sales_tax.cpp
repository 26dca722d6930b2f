// The sales tax screens: the notice with its question, then the tax rate, whether each sales
// category is taxed, and the name of the taxation field on invoices.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

constexpr int kNameField = 13;  // the fields: 0 the rate, 1-12 the flags, 13 the taxation field name

void BuildCategoryLabels() {
  for (int n = 1; n <= 12; ++n) {
    CategoryLabel(n) = (common::RightTrim(Settings[setting::SalesCategoryName(n)]) + std::string(18, '.')).substr(0, 18);
  }
}

void ShowHint(std::string_view hint, int col) {
  common::PrintAt(std::string(80, ' '), 23, 1, 31);
  common::ShowPrompt(hint, 23, col, 23, false);
}

// The notice; false when the user answers N or leaves with F1 or F10.
bool ContinueToTheSettings() {
  ClearProgramScreen(true);
  ShowKeyLine();
  common::DrawBox(2, 25, 4, 57, 63, 15);
  common::DrawBox(6, 4, 16, 77, 63, 15);
  common::ShowPrompt("SALES TAX CHARGES", 3, 0, 15, false);
  common::ShowPrompt("Sales Tax Laws vary a great deal from place to place. This routine", 8, 0, 14, false);
  common::ShowPrompt("will help you adapt 'KV' to your own special Sales Tax Laws.  All ", 9, 0, 14, false);
  common::ShowPrompt("you need to know is your Sales Tax Percentage Rate, and what items", 10, 0, 14, false);
  common::ShowPrompt("are Taxable, and what Items are NOT taxable.                      ", 11, 0, 14, false);
  common::ShowPrompt("CONTINUE? (Y/N): ", 14, 0, 15, true);
  ReadChoiceKey("YN\r");
  if (common::ResultKey == kF1 || common::ResultKey == kF10) return false;
  return !(common::ResultKey == 0 && common::LastKeyText == "N");
}

void DrawSettings() {
  ClearProgramScreen();
  ShowKeyLine();
  BuildCategoryLabels();
  common::DrawBox(1, 24, 3, 56, 63, 15);
  common::PrintAt(" RESET SALES TAX PARAMETERS ", 2, 25, 15);
  common::DrawBox(5, 12, 21, 68, 63, 15);
  common::PrintAt("Enter Sales Tax Percentage Rate.......:   ------", 6, 16, 7);
  for (int n = 1; n <= 12; ++n) common::PrintAt("Charge Sales Tax on " + CategoryLabel(n) + ":   ---", n + 6, 16, 7);
  common::ShowPrompt("        Enter The Name Of The Taxation Field        ", 19, 0, 112, false);
  common::ShowPrompt("                    -----------                     ", 20, 0, 112, false);
  for (int n = 1; n <= 12; ++n) {
    std::string& flag = Settings[setting::TaxableCategory(n)];
    flag = flag.substr(0, 3);
  }
  common::PrintAt(Settings[setting::SalesTaxRate], 6, 58, 15);
  for (int n = 1; n <= 12; ++n) common::PrintAt(common::RightTrim(Settings[setting::TaxableCategory(n)]), n + 6, 58, 15);
  common::PrintAt(std::string(13, ' '), 20, 33, 15);
  common::PrintAt(Settings[setting::TaxFieldName], 20, 34, 15);
}

// The rate: Up beeps, PgDn goes to flag 12, any other key to flag 1. Returns the next field, or -1
// to leave the screen.
int EditRate() {
  ShowHint("(eg: 5% =.05   6.5% =.065   6.25% = .0625   10% =.10   12.5% =.125)", 6);
  std::string& rate = Settings[setting::SalesTaxRate];
  TextField(rate, 6, 6, 58, common::kDigits | common::kOtherPrintable, 14);
  if (rate.empty()) {
    rate = ".00";
    common::PrintAt(rate, 6, 58, 14);
  }
  switch (common::ResultKey) {
    case kUp:
      common::ErrorBeep();
      return 0;
    case kPgDn:
      return 12;
    case kF1:
    case kF10:
      return -1;
    default:
      return 1;
  }
}

// Flag n: "YES" or "NO" (typed in either case), asked again until it is one of them.
int EditFlag(int n) {
  std::string& flag = Settings[setting::TaxableCategory(n)];
  TextField(flag, 3, 6 + n, 58, common::kLetters, 14);
  flag = common::UpperCase(common::RightTrim(flag));
  if (flag != "YES" && flag != "NO") {
    common::ErrorBeep();
    return n;
  }
  switch (common::ResultKey) {
    case kUp:
      return n - 1;
    case kPgUp:
      return 0;
    case kPgDn:
      return 12;
    case kF1:
    case kF10:
      return -1;
    default:
      return n + 1;
  }
}

// The taxation field name, empty for no tax: Up goes back to flag 12, any other key leaves.
int EditTaxFieldName() {
  TextField(Settings[setting::TaxFieldName], 11, 20, 34, common::kAnyText, 14);
  return common::ResultKey == kUp ? 12 : -1;
}

}  // namespace

void SalesTaxSettings() {
  if (!ContinueToTheSettings()) return;
  DrawSettings();
  int field = 0;
  int shownHint = -1;  // the field group whose hint row 23 shows: 0 rate, 1 flags, 2 name
  while (field >= 0) {
    int group = field == 0 ? 0 : field == kNameField ? 2 : 1;
    if (group == 1 && shownHint != 1) ShowHint("(Enter 'YES' or 'NO')", 29);
    if (group == 2) ShowHint("(Sales Tax, GST, PST, Etc. - Leave 'Blank' For NO TAX)", 0);
    shownHint = group;
    if (group == 0) {
      field = EditRate();
    } else if (group == 1) {
      field = EditFlag(field);
    } else {
      field = EditTaxFieldName();
    }
  }
}

}  // namespace reconfigure
