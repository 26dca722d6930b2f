// The printed output settings: the overview of the seven items with their current settings, and
// the yes/no questions of items C, D and M.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/printed_output_items.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

std::string YesNo(bool yes) { return yes ? "YES" : "NO "; }

void DrawOverview() {
  ClearProgramScreen(true);
  ShowKeyLine();
  common::DrawBox(2, 4, 17, 77, 63, 15);
  common::PrintAt("TYPES OF PRINTED OUTPUT" + std::string(35, ' ') + "SETTING", 4, 8, 15);
  const char* labels[] = {"COMMENT LINES -", "DOUBLE WIDE ---", "ENVELOPE ------", "GRAPHICS ------",
                          "LAST LINE -----", "PAPER ---------", "MONEY ---------"};
  int row = 6;
  for (const char* label : labels) common::PrintAt(label, row++, 8, 14);

  // Envelopes are in use when the address column lies right of the first; graphic frames when the
  // line character is one of the graphic characters above 128.
  const std::string& lineChar = Settings[setting::HorizontalLineChar];
  bool graphic = !lineChar.empty() && static_cast<uint8_t>(lineChar[0]) > 128;
  const std::string descriptions[] = {
      "Center The 5 Invoice 'COMMENT' Lines.....   " + Settings[setting::CenterCommentLines],
      "Use Double-Wide Print In Page Headings...   " + Settings[setting::DoubleWideHeadings],
      "Use Window Envelopes On Invoice/Statemts.   " + YesNo(Settings[setting::AddressTabPosition] > "1"),
      "Use Graphic Characters In Page Headings..   " + YesNo(graphic),
      "Change Last Line On Invoice..............   ",
      "Use Pre-Printed Letterhead Stationery....   " + YesNo(Settings[setting::UseLetterhead] != "YES"),
      "Invoice Query About Currency Conversion..   " + Settings[setting::CurrencyQuery],
  };
  row = 6;
  for (const std::string& description : descriptions) common::PrintAt(description, row++, 25, 7);
}

// A yes/no item: Y stores "YES", N stores "NO "; F1, F10, Esc and Up leave it as it was.
void AskYesNo(int entry) {
  ReadChoiceKey("YN");
  if (common::ResultKey != 0) return;
  Settings[entry] = common::LastKeyText == "Y" ? "YES" : "NO ";
}

void AskAtColumn(std::string_view question, int cursorCol, int entry) {
  common::ErrorBeep();
  common::PrintAt(question, 15, 12, 15);
  common::Locate(15, cursorCol);
  AskYesNo(entry);
}

}  // namespace

void PrintedOutputSettings() {
  while (true) {
    DrawOverview();
    common::ShowPrompt(std::string(65, ' '), 15, 0, 15, false);
    common::ShowPrompt("Enter The 1st 'LETTER' Of Your Selection: ", 15, 0, 15, true);
    ReadChoiceKey("CDEGLPM");
    if (common::ResultKey == kF1 || common::ResultKey == kF10) return;
    if (common::ResultKey != 0) continue;  // Esc or Up: the overview again
    switch (common::LastKeyText[0]) {
      case 'C':
        AskAtColumn("Auto-Center Each Of The Five Invoice Comment Lines? (Y/N):     ", 71,
                    setting::CenterCommentLines);
        break;
      case 'D':
        AskAtColumn("Use 'DOUBLE WIDE' Print On Printed Page Headings? (Y/N):     ", 69,
                    setting::DoubleWideHeadings);
        break;
      case 'M':
        common::ErrorBeep();
        common::ShowPrompt("Offer Currency Conversion At End Of Invoice Editing? (Y/N): ", 15, 0, 15, true);
        AskYesNo(setting::CurrencyQuery);
        break;
      case 'G':
        ChooseFrameCharacters();
        break;
      case 'L':
        EditLastInvoiceLine();
        break;
      case 'P':
        ChoosePaper();
        break;
      case 'E':
        ChooseEnvelopes();
        break;
      default:
        break;
    }
  }
}

}  // namespace reconfigure
