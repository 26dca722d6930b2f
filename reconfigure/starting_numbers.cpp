// The screen "SET STARTING NUMBERS & COPIES": the last customer and invoice numbers given out and
// the copies printed of each invoice.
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

// The row is blanked over 75 columns from column 3 first, since the hints differ in length and
// start column, and a shorter one would leave the ends of a longer one standing.
void ShowHint(std::string_view hint, int col) {
  common::PrintAt(std::string(75, ' '), 18, 3, 23);
  common::PrintAt(hint, 18, col, 23);
}

// A starting number: digits, never below 3 (numbering goes on from the next one).
void EditStartingNumber(int entry, int row) {
  // The text is edited in place in Settings, so what was typed stays there even when F1 or F10
  // ended the field. The caller reads ResultKey afterwards, so nothing that takes a key may come
  // after TextField here.
  ShowHint("(To Start With '1000', Enter '999')", 22);
  std::string& number = Settings[entry];
  TextField(number, 6, row, 60, common::kDigits, 14);
  number = common::Trim(number);
  // An entry of 0, 1 or 2 becomes "3"; 3 itself and anything above it stand.
  if (common::Value(number) < 3) number = "3";
  // The six dashes go down again first, because the number may now be shorter: "12" typed becomes
  // "3" and shows as "3-----".
  common::PrintAt("------", row, 60, 14);
  common::PrintAt(number, row, 60, 14);
}

}  // namespace

void StartingNumbersAndCopies() {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 20, 4, 61, 63, 15);
  common::DrawBox(6, 7, 14, 75, 63, 15);
  common::PrintAt("SET STARTING NUMBERS & COPIES", 3, 25, 15);
  common::PrintAt("Enter 'STARTING' Customer ID Number.....:   ------", 8, 16, 14);
  common::PrintAt("Enter 'STARTING' Invoice Number.........:   ------", 10, 16, 14);
  common::PrintAt("Print How Many Copies Of Each Invoice?..:   -", 12, 16, 14);
  common::PrintAt(common::RightTrim(Settings[setting::StartingCustomerNumber]), 8, 60, 15);
  common::PrintAt(Settings[setting::StartingInvoiceNumber], 10, 60, 15);
  common::PrintAt(common::Trim(Settings[setting::InvoiceCopies]), 12, 60, 15);

  enum class Field { kCustomer, kInvoice, kCopies };
  Field field = Field::kCustomer;
  while (true) {
    switch (field) {
      case Field::kCustomer:
        EditStartingNumber(setting::StartingCustomerNumber, 8);
        if (common::ResultKey == kF1 || common::ResultKey == kF10) return;
        // Up has no earlier field to go to, so the customer number is simply edited again.
        if (common::ResultKey != kUp) field = Field::kInvoice;
        break;
      case Field::kInvoice:
        EditStartingNumber(setting::StartingInvoiceNumber, 10);
        if (common::ResultKey == kF1 || common::ResultKey == kF10) return;
        field = common::ResultKey == kUp ? Field::kCustomer : Field::kCopies;
        break;
      case Field::kCopies: {
        ShowHint("(Enter The Number Of Copies Needed For Printed Invoices)", 11);
        std::string& copies = Settings[setting::InvoiceCopies];
        TextField(copies, 1, 12, 60, common::kDigits, 14);
        copies = common::Trim(copies);
        // The field is one digit wide, so this leaves 1 to 9 copies.
        if (copies.empty() || copies == "0") copies = "1";
        common::PrintAt(copies, 12, 60, 14);
        // F1 and F10 need no test of their own here: every key but Up leaves, with ResultKey kept
        // for the menu.
        if (common::ResultKey != kUp) return;
        field = Field::kInvoice;
        break;
      }
    }
  }
}

}  // namespace reconfigure
