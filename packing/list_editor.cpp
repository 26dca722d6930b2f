// The packing-list editor screen and its line loop: quantity, description and price of each line.
#include "packing/list_editor.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "packing/amount_texts.h"
#include "packing/packing_state.h"
#include "packing/screen_helpers.h"

namespace packing {

int CurrentLine = 1;

namespace {

using common::key::kAltD, common::key::kAltI, common::key::kDown, common::key::kEsc, common::key::kF1,
    common::key::kF10, common::key::kF5, common::key::kPgDn, common::key::kPgUp, common::key::kUp;
constexpr double kLargestPrice = 999999.99;

bool LeavesEditor(int key) { return key == kEsc || key == kF1 || key == kF10; }

enum class Hint { kQuantity, kDescription, kPrice };

void ShowHint(Hint hint) {
  const char* text = hint == Hint::kQuantity      ? "INSERT: Alt+I     DELETE: Alt+D  "
                     : hint == Hint::kDescription ? "    F5 = SHOW INVENTORY LIST     "
                                                  : "                                 ";
  common::PrintAt(text, 25, 25, 112);
}

void DrawEditorScreen() {
  ClearProgramScreen();
  common::DrawBox(1, 20, 3, 60, 63, 15);
  common::ShowPrompt("MIRO-PLUS - PACKING LIST MODULE", 2, 0, 15, false);
  common::DrawBox(5, 3, 23, 80, 63, 15);
  common::PrintAt("Item  Quant            Description                    Price@       Total ", 7, 5, 112);
  common::PrintAt(" \x18\x19/PgUp/PgDn \xB3" + std::string(52, ' ') + "\xB3 ESC = EXIT ", 25, 1, 112);
}

void DrawPage(int page) {
  for (int n = kPageLines * page - 14; n <= kPageLines * page; ++n) DrawListLine(n);
}

// Moves CurrentLine to line (1 to 675: every move stops at the ends of the list), drawing its page
// when it is not the page on screen.
void MoveTo(int line) {
  bool newPage = PageOf(line) != PageOf(CurrentLine);
  CurrentLine = line;
  if (newPage) DrawPage(PageOf(CurrentLine));
}

// Works out the total of line n from its quantity and price and shows it. False, after the message,
// when the total does not fit its field: the line keeps its old total.
bool UpdateLineTotal(int n) {
  PackingLine& line = Line(n);
  int row = RowOf(n);
  // The quantity as the user typed it (its decimal text), times the price in cents.
  double value = common::Value(QuantityText(line.LineQuant)) * line.LinePrice / 100.0;
  std::string text = common::FormatNumber("######.##", value);
  if (text.size() > 10) {
    ShowError("CALCULATED RETAIL VALUE IS TOO LONG FOR FIELD LENGTH:", 23);
    return false;
  }
  double total = common::Value(text);
  ShowAmountField(total, row, 67);
  PriceTextToCents(text);
  line.LineTotal = static_cast<int32_t>(common::Value(text));
  ShowListTotal();
  return true;
}

void InsertLine() {
  for (int n = kListLines; n > CurrentLine; --n) Line(n) = Line(n - 1);
  Line(CurrentLine) = PackingLine{};
}

void DeleteLine() {
  for (int n = CurrentLine; n < kListLines; ++n) Line(n) = Line(n + 1);
  Line(kListLines) = PackingLine{};
}

// The five cells of a quantity; a quantity whose text does not fit them shows as overflow.
constexpr const char* kQuantityOverflow = "*****";

std::string QuantityCells(float quantity) {
  std::string text = ShownQuantity(quantity);
  return text.size() <= kQuantityWidth ? text : std::string(kQuantityOverflow);
}

enum class Field { kQuantity, kDescription, kPrice, kLeave };

// The quantity field of CurrentLine and the key that ended it; the next field to edit.
Field EditQuantity() {
  int row = RowOf(CurrentLine);
  ShowHint(Hint::kQuantity);
  PackingLine& line = Line(CurrentLine);
  // A quantity too wide for the field (from a list file not made here) is shown as its overflow
  // cells; left as they are, the quantity stays what it was.
  const std::string given = line.LineQuant == 0 ? std::string() : QuantityCells(line.LineQuant);
  std::string text = given;
  common::EditOptions("-", true, true, true, true);
  common::TextField(text, kQuantityWidth, row, 11, common::kDigits | common::kOtherPrintable, false, 14);
  int key = common::ResultKey;
  text = CutAfterFirstDecimal(text);
  common::PrintAt("-----", row, 11, 7);
  common::PrintAt(text, row, 11, 14);
  if (text != given || given != kQuantityOverflow) {
    // A negative quantity would give a total that the page never shows; a text that is not a
    // quantity ("1,2", "5x") is refused rather than read as another one.
    std::optional<double> quantity = AmountValue(text, false);
    if (!quantity) {
      common::ErrorBeep();
      return Field::kQuantity;
    }
    line.LineQuant = static_cast<float>(*quantity);
  }
  if (!UpdateLineTotal(CurrentLine)) return Field::kQuantity;

  switch (key) {
    case kEsc:
    case kF1:
    case kF10:
      return Field::kLeave;
    case kAltI:
      common::ErrorBeep();
      if (common::AskBox("INSERT LINE: ENTRY" + common::NumberText(kListLines) + " WILL BE LOST: OK? (Y/N):", 6, 0) ==
          "Y") {
        InsertLine();
        ShowListTotal();
        DrawPage(PageOf(CurrentLine));
      }
      return Field::kQuantity;
    case kAltD:
      common::ErrorBeep();
      if (common::AskBox("DELETE CURRENT LINE ENTRY? (Y/N):", 6, 0) == "Y") {
        DeleteLine();
        ShowListTotal();
        DrawPage(PageOf(CurrentLine));
      }
      return Field::kQuantity;
    case kUp:
      MoveTo(std::max(CurrentLine - 1, 1));
      if (CurrentLine == 1) common::ErrorBeep();
      return Field::kQuantity;
    case kDown:
      if (CurrentLine == kListLines) {
        common::ErrorBeep();
      } else {
        MoveTo(CurrentLine + 1);
      }
      return Field::kQuantity;
    case kPgUp:
      if (PageOf(CurrentLine) == 1) {
        common::ErrorBeep();
      } else {
        MoveTo(CurrentLine - kPageLines);
      }
      return Field::kQuantity;
    case kPgDn:
      if (PageOf(CurrentLine) == kPages) {
        common::ErrorBeep();
      } else {
        MoveTo(CurrentLine + kPageLines);
      }
      return Field::kQuantity;
    default:
      return Field::kDescription;
  }
}

Field EditDescription() {
  int row = RowOf(CurrentLine);
  ShowHint(Hint::kDescription);
  PackingLine& line = Line(CurrentLine);
  std::string text = common::RightTrim(line.LineDesc);
  common::EditOptions("-", true, true, true, true);
  common::TextField(text, kDescWidth, row, 17, common::kAnyText, false, 14);
  line.LineDesc = common::PadRight(text, kDescWidth);
  int key = common::ResultKey;
  if (key == kUp) return Field::kQuantity;
  if (key == kF5) {
    if (InventoryMissing == kInventoryNotFound) {
      ShowError(" Inventory File 'STOCKBIN.DAT' Not Available: ", 10);
      return Field::kDescription;
    }
    PickInventoryItem();
    return Field::kQuantity;
  }
  if (LeavesEditor(key)) return Field::kLeave;
  return Field::kPrice;
}

Field EditPrice() {
  int row = RowOf(CurrentLine);
  ShowHint(Hint::kPrice);
  PackingLine& line = Line(CurrentLine);
  std::string text = line.LinePrice == 0 ? std::string() : common::Trim(common::FormatNumber("######.##", line.LinePrice / 100.0));
  common::EditOptions("-", true, true, true, true);
  common::TextField(text, 9, row, 56, common::kDigits | common::kOtherPrintable, false, 14);
  int key = common::ResultKey;
  // "1,234" and "$5" are read as the user means them; any other text that is not an amount is
  // refused, never stored as another amount.
  std::optional<double> typed = AmountValue(text, true);
  if (!typed || *typed > kLargestPrice) {
    common::ErrorBeep();
    return Field::kPrice;
  }
  text = common::FormatNumber("######.##", *typed);
  double price = common::Value(text);
  ShowAmountField(price, row, 55);
  PriceTextToCents(text);
  line.LinePrice = static_cast<int32_t>(common::Value(text));

  if (key == kUp) return Field::kDescription;
  if (LeavesEditor(key)) return Field::kLeave;
  if (!UpdateLineTotal(CurrentLine)) return Field::kPrice;
  if (CurrentLine == kListLines) {
    common::ErrorBeep();
  } else {
    MoveTo(CurrentLine + 1);
  }
  return Field::kQuantity;
}

}  // namespace

void DrawListLine(int n) {
  int row = RowOf(n);
  std::string number = common::PadRight(std::to_string(n) + ":", 5);
  common::PrintAt(number + "----- " + std::string(kDescWidth, '-') + " $" + std::string(10, '-') + " $---------- ", row, 6, 7);
  const PackingLine& line = Line(n);
  if (line.LineQuant > 0) common::PrintAt(QuantityCells(line.LineQuant), row, 11, 14);
  common::PrintAt(common::RightTrim(line.LineDesc), row, 17, 14);
  if (line.LinePrice > 0) common::PrintAt(common::FormatNumber("###,###.##", line.LinePrice / 100.0), row, 55, 14);
  if (line.LineTotal > 0) common::PrintAt(common::FormatNumber("###,###.##", line.LineTotal / 100.0), row, 67, 14);
}

void ShowAmountField(double amount, int row, int col) {
  if (amount != 0) {
    common::PrintAt(common::FormatNumber("###,###.##", amount), row, col, 14);
  } else {
    common::PrintAt("----------", row, col, 7);
  }
}

void ShowListTotal() {
  common::PrintAt(std::string(73, ' '), 6, 5, 112);
  common::ShowPrompt("PACKING LIST TOTAL = $" + ListTotalText(PackingList), 6, 0, 112, false);
}

void EditPackingList() {
  DrawEditorScreen();
  CurrentLine = 1;
  ShowListTotal();
  DrawPage(PageOf(CurrentLine));
  Field field = Field::kQuantity;
  while (field != Field::kLeave) {
    switch (field) {
      case Field::kQuantity:
        field = EditQuantity();
        break;
      case Field::kDescription:
        field = EditDescription();
        break;
      case Field::kPrice:
        field = EditPrice();
        break;
      case Field::kLeave:
        break;
    }
  }
}

}  // namespace packing
