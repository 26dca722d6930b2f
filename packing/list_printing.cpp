// The printed packing list: every copy prints whole pages of 50 numbered lines, blank ones included,
// until the page on which the last described line stands is finished.
#include "packing/list_printing.h"

#include <algorithm>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "packing/amount_texts.h"
#include "packing/packing_state.h"
#include "packing/screen_helpers.h"

namespace packing {
namespace {

// The 675 lines make 13 full pages and a 14th with 25 lines.
constexpr int kItemsPerPage = 50;

// PrintPackingList reports only kPrinterFailed; a stop by the user ends without a message.
enum class PrintEnd { kDone, kStopped, kPrinterFailed };

// Blanks up to column col (from 1), as the printer's tab does; nothing when the line is past it.
void TabTo(std::string& line, int col) {
  // Growing the line to col - 1 characters puts the next one appended in column col.
  if (static_cast<int>(line.size()) < col - 1) line.resize(static_cast<size_t>(col - 1), ' ');
}

// The column that centres a text on the 80-column page.
int CentreColumn(size_t length) { return common::CentredOffset(80, static_cast<int>(length)); }

std::string Centred(const std::string& text) {
  std::string line;
  TabTo(line, CentreColumn(text.size()));
  return line + text;
}

// With six heading lines this makes 13 lines, so a page of 50 items and the 3 blank lines after
// them comes to 66.
std::vector<std::string> HeadingLines(int page, const std::string& titleId) {
  std::vector<std::string> lines;
  lines.emplace_back(79, '_');
  std::string first = common::RightTrim(PageHeaderLine[0]);
  std::string dated = TodayText;
  // The first heading line shares its line with the date. It is centred by its own length alone,
  // and follows the date directly if that already reaches its column.
  TabTo(dated, CentreColumn(first.size()));
  dated += first;
  TabTo(dated, 72);
  std::string pageText = std::string(8, ' ') + "PAGE:" + common::NumberText(page);
  // Keeping the last 8 characters sets the page number flush right: it ends in column 79 with one
  // digit or two, provided the text before it stops short of column 72.
  dated += pageText.substr(pageText.size() - 8);
  lines.push_back(dated);
  // An empty heading line still takes its line on paper, which keeps the heading at one height.
  for (size_t k = 1; k < PageHeaderLine.size(); ++k) lines.push_back(Centred(common::RightTrim(PageHeaderLine[k])));
  lines.emplace_back();
  lines.push_back(Centred("PACKING LIST #" + titleId + "  TOTAL = $" + ListTotalText(PackingList)));
  lines.emplace_back();
  std::string heads = "Ref#";
  TabTo(heads, 9);
  heads += "Quant";
  TabTo(heads, 29);
  heads += "Description";
  TabTo(heads, 56);
  heads += "Price Each";
  TabTo(heads, 75);
  heads += "Total";
  lines.push_back(heads);
  lines.emplace_back(79, '_');
  lines.emplace_back("   |");
  return lines;
}

// Builds one row under the column heads of HeadingLines. Empty fields print nothing, but the row
// itself is still printed with its number.
std::string ItemLine(int n) {
  const PackingLine& item = Line(n);
  // Cut to 3 characters, the width of the largest number, so the bar stands in column 4 for 7 as
  // for 675.
  std::string line = (std::to_string(n) + "  ").substr(0, 3) + "|  ";
  line += "  ";
  if (item.LineQuant != 0) {
    std::string quantity = ShownQuantity(item.LineQuant);
    // Quantities are set flush right in columns 9 to 13. A longer one is printed whole, not as the
    // overflow cells of the editor, and pushes on what follows.
    line += std::string(quantity.size() < 5 ? 5 - quantity.size() : 0, ' ') + quantity;
  }
  line += "   ";
  std::string desc = common::RightTrim(item.LineDesc);
  if (!desc.empty()) {
    TabTo(line, 17);
    line += common::PadRight(desc, kDescWidth, '.');
  }
  // The price decides for both amounts: a line without one prints no total either. The total is
  // the stored one, not worked out again here.
  if (item.LinePrice != 0) {
    TabTo(line, 55);
    line += common::FormatNumber("$###,###.##", item.LinePrice / 100.0);
    TabTo(line, 69);
    line += common::FormatNumber("$###,###.##", item.LineTotal / 100.0);
  }
  return line;
}

// Stops at the first line the printer refuses; the rest are not sent.
bool PrintLines(const std::vector<std::string>& lines) {
  return std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return common::LPrintLine(line); });
}

// The pages run in order within each copy, so the copies come out collated. A failure or Esc ends
// all the copies, not just the current one.
PrintEnd PrintCopies(const std::string& titleId, int copies) {
  int last = LastDescribedLine(PackingList);
  // A list without descriptions prints nothing and counts as done, even if it holds quantities or
  // prices.
  if (last == 0) return PrintEnd::kDone;
  // Up to the page of the last described line; the list's last page holds its 25 last lines only.
  const int pages = (last - 1) / kItemsPerPage + 1;
  const std::vector<std::string> pageEnd(3);
  for (int copy = 1; copy <= copies; ++copy) {
    for (int page = 1; page <= pages; ++page) {
      if (!PrintLines(HeadingLines(page, titleId))) return PrintEnd::kPrinterFailed;
      // The lower bound matters on page 14, which starts at 651 and would otherwise run to 700,
      // past the list's end.
      for (int n = (page - 1) * kItemsPerPage + 1; n <= std::min(page * kItemsPerPage, kListLines); ++n) {
        if (!common::LPrintLine(ItemLine(n))) return PrintEnd::kPrinterFailed;
        // Looked at after each item line, so Esc (27) can stop the printing in the middle of a
        // page.
        if (common::PollKey().ascii == 27) return PrintEnd::kStopped;
      }
      if (!PrintLines(pageEnd)) return PrintEnd::kPrinterFailed;
    }
  }
  return PrintEnd::kDone;
}

// Text fields and ReadMenuKey report Esc under different codes; taking both lets one test serve
// all three questions of the dialog.
bool LeavesDialog(int key) {
  return key == common::key::kEsc || key == common::key::kMenuEsc || key == common::key::kF1 ||
         key == common::key::kF10;
}

}  // namespace

// Prints at least one copy. The job is ended whichever way PrintCopies came back, and before the
// error box is shown.
void PrintPackingList(const std::string& titleId, int copies) {
  PrintEnd end = PrintCopies(titleId, std::max(copies, 1));
  common::EndPrintJob();
  if (end == PrintEnd::kPrinterFailed) ShowError("THE PRINTER DID NOT TAKE THE LIST - PRINTING STOPPED:", 16);
}

// Asks for title ID, copies and a ready printer in turn, all on row 7. Leaving any of them returns
// to the menu with nothing printed.
void PrintDialog() {
  ClearProgramScreen();
  common::DrawBox(1, 27, 3, 53, 63, 15);
  common::ShowPrompt("PRINT A PACKING LIST", 2, 0, 15, false);
  common::ErrorBeep();
  common::DrawBox(5, 8, 20, 71, 63, 15);
  common::ShowPrompt("Printed Lists Will Be Produced On As Many Full Pages As", 9, 0, 14, false);
  common::ShowPrompt("Necessary, With 50 Listed Items Per Page. The LAST Item", 10, 0, 14, false);
  common::ShowPrompt("Number With An Entry In The 'Description' Field Will Be", 11, 0, 14, false);
  common::ShowPrompt("What Determines How Many Pages Of Printing Are Needed. ", 12, 0, 14, false);
  common::ShowPrompt("(Press 'ESC' To Quit)", 14, 0, 7, false);
  common::ErrorBeep();

  common::ShowPrompt("Enter Title ID # Of This Packing List..: --", 7, 0, 15, true);
  std::string titleId = "1";
  common::TextField(titleId, 2, 7, 59, common::kDigits, false, 14);
  if (LeavesDialog(common::ResultKey)) return;
  // Only a value of 0 is replaced; other text stays as typed, so 07 is printed as #07.
  if (common::Value(titleId) == 0) titleId = "1";

  common::ErrorBeep();
  common::ShowPrompt("Enter The Number Of Copies To Be Printed: -", 7, 0, 15, true);
  // Edits the shared CopiesText itself, so the answer is offered again next time, until
  // ReadSettings sets it back. One digit limits a run to 9 copies.
  common::TextField(CopiesText, 1, 7, 60, common::kDigits, false, 14);
  if (LeavesDialog(common::ResultKey)) return;
  if (common::Value(CopiesText) == 0) CopiesText = "1";

  common::ShowPrompt("Press 'ENTER' When Your Printer Is Ready... ", 7, 0, 15, true);
  // Enter is the only choice given, as in the inventory window.
  std::string enter = "\r";
  common::ReadMenuKey(enter);
  if (LeavesDialog(common::ResultKey)) return;

  common::ShowPrompt(" PRINTING PACKING LIST ", 16, 0, 240, false);
  common::ShowCursor(false);
  PrintPackingList(titleId, static_cast<int>(common::Value(CopiesText)));
}

}  // namespace packing
