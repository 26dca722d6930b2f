// The aged receivables screen of the main menu: the date the unpaid invoices are aged to (today by
// default), then one line per customer that owes, 16 a page:
//
//   row  1-3   title box: the date, the order, the page
//   row  4     Cust#  Name  Telephone  0-30  31-60  61-90  Over 90  Total
//   rows 6-21  the customers (amounts in whole money units; blank where nothing is owed)
//   rows 23-24 the totals of every customer, in cents
//   row 25     F1 = Previous Menu │ F2 = Sort By ... │ F5 = Print │ PgUp/PgDn
//
// PgUp and PgDn page through the customers, Home and End go to the first and last page, F2 puts
// them in the other order (by name, as ACCREC.NDX holds them, or largest amount over 90 days first)
// and F5 prints them all. F1 (or Esc) goes back with common::ResultKey -59, F10 with -68.
#include "invoicing/aged_receivables.h"

#include <algorithm>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/aged_view.h"
#include "store/records/field_text.h"

namespace invoicing {
namespace {

constexpr int kFirstRow = 6;
constexpr int kRowsPerPage = 16;
constexpr int kTextAttr = 31;     // bright white on blue
constexpr int kHeadingAttr = 30;  // yellow on blue
constexpr int kRuleAttr = 27;     // light cyan on blue
constexpr int kKeyLineAttr = 112;

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// The date the invoices are aged to, asked in a box over the screen: Enter on the empty field takes
// today's date. False when the user leaves (F1, Esc or F10).
bool AskDate(AgedView& view) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::DrawBox(8, 14, 16, 66, 63, 15);
  common::ShowPrompt("AGED RECEIVABLES", 9, 0, 15, false);
  common::ShowPrompt("Unpaid Invoices By Age, Customer By Customer", 11, 0, 14, false);
  common::PrintAt("Age The Unpaid Invoices As Of:", 13, 20, 15);
  const std::string today = common::TodayTextIn(common::DateFormat);
  common::ShowPrompt("Enter Alone = Today (" + today + ")    F1 = Previous Menu", 15, 0, 14, false);
  std::string dateText;
  while (true) {
    int error = 0;
    common::DateField(dateText, 13, 52, 112, error);
    if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
    if (Leaving()) return false;
    if (error != 0) continue;
    if (common::RightTrim(dateText).empty()) dateText = today;
    view.dayText = dateText;
    view.day = common::DateKey(dateText);
    return true;
  }
}

std::string Whole(const char* picture, int64_t cents) {
  if (cents == 0) return std::string(std::string_view(picture).size(), ' ');
  return common::FormatNumber(picture, static_cast<double>(cents) / 100.0);
}

std::string CustomerLine(const store::lists::AgedCustomer& customer) {
  std::string line = RightAligned(std::string(store::field_text::Decimal(customer.number).View()), 6);
  line += ' ';
  line += Column(customer.name, 15);
  line += ' ';
  line += Column(customer.telephone, 14);
  for (int64_t band : customer.bands) line += ' ' + Whole("###,###", band);
  line += ' ' + Whole("#,###,###", customer.total);
  return line;
}

int Pages(const AgedView& view) {
  const int customers = static_cast<int>(view.Customers().size());
  return std::max(1, (customers + kRowsPerPage - 1) / kRowsPerPage);
}

void DrawFrame(const AgedView& view) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::DrawBox(1, 1, 3, 80, 63, 15);
  // Each word over its column of CustomerLine: the numbers right-aligned.
  std::string heading = RightAligned("Cust#", 6) + " " + Column("Name", 15) + " " + Column("Telephone", 14);
  for (const char* band : {"0-30", "31-60", "61-90", "Over 90"}) heading += " " + RightAligned(band, 7);
  heading += " " + RightAligned("Total", 9);
  common::PrintAt(heading, 4, 1, kHeadingAttr);
  common::RepeatAt('\xC4', 80, 5, 1, kRuleAttr);
  common::RepeatAt('\xC4', 80, 22, 1, kRuleAttr);
  const auto amount = [](int64_t cents) { return common::FormatNumber("##,###,###.##", static_cast<double>(cents) / 100.0); };
  const store::lists::AgedReceivables& aged = view.aged;
  common::PrintAt(" 0-30 Days:" + amount(aged.bands[0]), 23, 1, kHeadingAttr);
  common::PrintAt("31-60 Days:" + amount(aged.bands[1]), 23, 28, kHeadingAttr);
  common::PrintAt("61-90 Days:" + amount(aged.bands[2]), 23, 55, kHeadingAttr);
  common::PrintAt("Over 90 Days:" + amount(aged.bands[3]), 24, 1, kHeadingAttr);
  common::PrintAt(" Total Due:" + amount(aged.total), 24, 28, 15 + 16 * 1);
  common::PrintAt("Customers: " + std::to_string(aged.customers.size()), 24, 55, kHeadingAttr);
  const std::string other = view.sortedByOver90 ? "F2 = Sort By Name      " : "F2 = Sort By Over 90   ";
  common::PrintAt(Column(" F1 = Previous Menu \xB3 " + other + "\xB3 F5 = Print \xB3 PgUp/PgDn = Pages", 80), 25, 1,
                  kKeyLineAttr);
}

void DrawPage(const AgedView& view, int page) {
  DrawFrame(view);
  const std::string title = " AGED RECEIVABLES AS OF " + view.dayText + " ";
  common::PrintAt(title, 2, 3, 15);
  const std::string where = "SORTED BY " + std::string(view.OrderText()) + "   PAGE " + std::to_string(page + 1) +
                            " OF " + std::to_string(Pages(view)) + " ";
  common::PrintAt(where, 2, 79 - static_cast<int>(where.size()), 15);
  const auto& customers = view.Customers();
  if (customers.empty()) {
    common::PrintAt("No unpaid invoices.", kFirstRow, 8, kTextAttr);
    return;
  }
  for (int row = 0; row < kRowsPerPage; ++row) {
    const size_t at = static_cast<size_t>(page * kRowsPerPage + row);
    if (at >= customers.size()) break;
    common::PrintAt(CustomerLine(customers[at]), kFirstRow + row, 1, kTextAttr);
  }
  if (!view.aged.damagedIndex.empty()) {
    common::PrintAt(" INCOMPLETE: " + view.aged.damagedIndex + " IS DAMAGED ", 22, 25, 79);
  }
}

// The summary, with a working note while the invoices are read, and the damaged-index message.
void AgeTheInvoices(AgedView& view) {
  common::StatusBox(" *** AGEING THE UNPAID INVOICES *** ");
  view.aged = store::lists::AgeReceivables(view.day);
  view.byOver90 = view.aged.customers;
  store::lists::SortByOver90(view.byOver90);
  if (!view.aged.damagedIndex.empty()) {
    common::ErrorBeep();
    common::AskBox(" " + view.aged.damagedIndex + " IS DAMAGED - kvdata check / kvdata reindex:", 12, 0);
  }
}

}  // namespace

std::string Column(const std::string& text, size_t width) {
  std::string cut = text.substr(0, width);
  cut.resize(width, ' ');
  for (char& c : cut) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return cut;
}

std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void AgedReceivables() {
  AgedView view;
  if (!AskDate(view)) return;
  common::ShowCursor(false);
  AgeTheInvoices(view);
  if (Leaving()) return;
  int page = 0;
  while (true) {
    const int pages = Pages(view);
    page = std::clamp(page, 0, pages - 1);
    DrawPage(view, page);
    const int key = common::GetKey();
    switch (key) {
      case common::key::kF1:
      case common::key::kEsc:
        common::ResultKey = common::key::kF1;
        return;
      case common::key::kF10:
        common::ResultKey = common::key::kF10;
        return;
      case common::key::kPgDn:
        if (page + 1 < pages) ++page; else common::ErrorBeep();
        break;
      case common::key::kPgUp:
        if (page > 0) --page; else common::ErrorBeep();
        break;
      case common::key::kHome:
        page = 0;
        break;
      case common::key::kEnd:
        page = pages - 1;
        break;
      case common::key::kF2:
        view.sortedByOver90 = !view.sortedByOver90;
        page = 0;
        break;
      case common::key::kF5:
        common::ResultKey = 0;
        PrintAgedReceivables(view);
        if (common::ResultKey == common::key::kF10) return;
        break;
      default:
        common::ErrorBeep();
    }
  }
}

}  // namespace invoicing
