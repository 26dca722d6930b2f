// Items L, P and E of the printed output settings: the last printed line of every invoice, the
// paper (blank with the letterhead, or pre-printed stationery and how far down printing starts),
// and window envelopes (with the address column) or mailing labels.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/printed_output_items.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

// A text as the field gave it, with every blank taken out.
std::string WithoutBlanks(std::string text) {
  text.resize(static_cast<size_t>(common::StripChars(text, " ")));
  return text;
}

void ShowCentred(int row, int attr, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    if (*line != '\0') common::ShowPrompt(line, row, 0, attr, false);
    ++row;
  }
}

}  // namespace

void EditLastInvoiceLine() {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 10, 4, 70, 63, 15);
  common::ShowPrompt("CUSTOMIZED 'LAST PRINTED LINE' ON INVOICE", 3, 0, 15, false);
  common::DrawBox(6, 5, 17, 75, 63, 15);
  ShowCentred(8, 14, {"This routine allows you to change the last printed line on",
                      "each invoice to whatever you wish to have printed there.  ", "",
                      "Your entry will appear on the invoice EXACTLY as you enter",
                      "it below (no auto-centering). To erase the entire entry,  ",
                      "use the Repeat Backspace, or hit 'Home' and then use the  ",
                      "Delete Key. Erasing the entire entry will print a 'Blank' ",
                      "line on the invoice in place of the entry.                "});
  std::string& lastLine = Settings[setting::InvoiceLastLine];
  TextField(lastLine, 79, 20, 1, common::kAnyText, 14);
  lastLine = common::RightTrim(lastLine);
}

void ChoosePaper() {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 5, 23, 75, 63, 15);
  common::ShowPrompt("USE PLAIN PAPER OR PRINTED STATIONERY", 4, 0, 15, false);
  ShowCentred(6, 14, {"MIRO-PLUS offers the ability to print Invoices and Statements on",
                      "ordinary  8.5 x 11  continous form computer paper, upon which it",
                      "creates a kind of Letterhead containing your return address.    ", "",
                      "But it also has the ability to skip printing the Letterhead and ",
                      "allow the use of Pre-Printed User's Stationery for the printing ",
                      "of Invoices and Statements (providing the Pre-Printed Letterhead",
                      "is completely contained within the top 15 lines of a page).     "});
  common::ShowPrompt("A - Use Blank Unprinted Paper for Invoices & Statements ", 15, 0, 15, false);
  common::ShowPrompt("B - Use Pre-Printed Stationery for Invoices & Statements", 16, 0, 15, false);
  common::ShowPrompt("MAKE YOUR SELECTION - (A/B): ", 18, 0, 14, true);
  ReadChoiceKey("AB");
  if (common::ResultKey != 0) return;  // F1, F10, Esc (and Up): nothing changes
  if (common::LastKeyText == "A") {
    Settings[setting::UseLetterhead] = "YES";
    Settings[setting::InvoiceStartLine] = "0";
    return;
  }
  Settings[setting::UseLetterhead] = "NO ";
  // How far down the first printed line lies: 0 to 15 lines, empty for none.
  while (true) {
    common::ShowPrompt("BEGIN PRINTING HOW MANY LINES DOWN FROM TOP OF PAGE?", 20, 0, 14, false);
    common::ShowPrompt("Make Your Selection (1 to 15): ", 21, 0, 15, false);
    std::string& startLine = Settings[setting::InvoiceStartLine];
    startLine.clear();
    TextField(startLine, 2, 21, 57, common::kDigits, 15);
    startLine = WithoutBlanks(startLine);
    double lines = common::Value(startLine);
    if (lines >= 0 && lines <= 15) return;
    common::ErrorBeep();
  }
}

void ChooseEnvelopes() {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 4, 23, 77, 63, 15);
  common::ShowPrompt("USE WINDOW ENVELOPES OR MAILING LABELS", 4, 0, 15, false);
  ShowCentred(6, 14, {"MIRO offers the ability to use Mailing Labels or Window Envelopes",
                      "for mailing out your Invoices, Customer Statements, and Reports. ", "",
                      "With Window Envelopes, the Customer's Address  must be positioned",
                      "on the MIRO form  in such a manner that  (when the form is folded",
                      "properly) the address will show through the envelope's window.   ", "",
                      "This routine allows you to set the Left/Right, or TAB position of",
                      "where the Address will be printed on the various forms. This will",
                      "allow MIRO to be used with many different styles of Envelopes.   "});
  common::ShowPrompt("A - Use Window Envelopes For Mailing Forms", 17, 0, 15, false);
  common::ShowPrompt("B - Use Mailing Labels For Mailing Forms  ", 18, 0, 15, false);
  common::ShowPrompt("MAKE YOUR SELECTION - (A/B): ", 20, 0, 15, true);
  ReadChoiceKey("AB");
  if (common::ResultKey != 0) return;  // F1, F10, Esc (and Up): nothing changes
  if (common::LastKeyText == "B") {
    Settings[setting::AddressTabPosition] = "1";
    return;
  }
  // The column of the address, 1 to 45; an empty entry is column 1. It is kept without leading
  // zeros, so that "07" counts as the window envelope it is wherever the setting is compared.
  while (true) {
    common::ShowPrompt("Enter TAB Position For Address - (1 to 45): ", 21, 0, 15, true);
    std::string column;
    TextField(column, 2, 21, 63, common::kDigits, 15);
    column = WithoutBlanks(column);
    int value = column.empty() ? 1 : static_cast<int>(common::Value(column));
    if (value >= 1 && value <= 45) {
      Settings[setting::AddressTabPosition] = std::to_string(value);
      return;
    }
    common::ErrorBeep();
  }
}

}  // namespace reconfigure
