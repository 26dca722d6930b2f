// The aged receivables screen of the main menu ("A"): the date the unpaid invoices are aged to
// (today by default), then one line per customer that owes, 14 a page, in the main program's frame:
//
//   row  2     title: the date aged to
//   row  4     the order and the page
//   row  5     Cust#  Name  Telephone  0-30  31-60  61-90  Over 90  Total
//   rows 7-20  the customers (amounts in whole money units; blank where nothing is owed)
//   rows 22-23 the totals of every customer, in cents
//   row 25     F1 = Previous Menu │ F2 = Over 90  F5 = Print  PgUp/PgDn │ F10 = Exit Program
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
#include "invoicing/input_box.h"
#include "invoicing/screen_frame.h"
#include "store/records/field_text.h"

namespace invoicing {
namespace {

constexpr int kFirstRow = 7;
constexpr int kRowsPerPage = 14;

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// The date the invoices are aged to, asked in a box over the screen: Enter on the empty field takes
// today's date. False when the user leaves (F1, Esc or F10).
bool AskDate(AgedView& view) {
  DrawFrame("AGED RECEIVABLES", 24);
  DrawKeyLine(" F1 = Previous Menu", "Enter = Today");
  // Below row 8, where the date field's "INVALID DATE:" box appears (rows 6 to 8).
  common::DrawBox(9, 14, 17, 66, kFrameAttr, 0x0F);
  common::ShowPrompt("Unpaid Invoices By Age, Customer By Customer", 11, 0, 0x0E, false);
  common::PrintAt("Age The Unpaid Invoices As Of:", 13, 20, 0x0F);
  const std::string today = common::TodayTextIn(common::DateFormat);
  common::ShowPrompt("Enter Alone = Today (" + today + ")", 15, 0, 0x0E, false);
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
  line += Column(customer.name, 14);
  line += ' ';
  // The telephone without the blank after the area code, so that one of four digits fits too.
  std::string telephone = customer.telephone;
  if (const size_t after = telephone.find(") "); after != std::string::npos) telephone.erase(after + 1, 1);
  line += Column(telephone, 14);
  for (int64_t band : customer.bands) line += ' ' + Whole("###,###", band);
  line += ' ' + Whole("#,###,###", customer.total);
  return line;
}

int Pages(const AgedView& view) {
  const int customers = static_cast<int>(view.Customers().size());
  return std::max(1, (customers + kRowsPerPage - 1) / kRowsPerPage);
}

void DrawScreen(const AgedView& view, int page) {
  DrawFrame("AGED RECEIVABLES AS OF " + view.dayText, 24);
  Put("Sorted By: " + std::string(view.OrderText()), 4, 3, kLabelAttr);
  const std::string where = "Page " + std::to_string(page + 1) + " Of " + std::to_string(Pages(view));
  Put(where, 4, 79 - static_cast<int>(where.size()), kLabelAttr);
  // Each word over its column of CustomerLine: the numbers right-aligned.
  std::string heading = RightAligned("Cust#", 6) + " " + Column("Name", 14) + " " + Column("Telephone", 14);
  for (const char* band : {"0-30", "31-60", "61-90", "Over 90"}) heading += " " + RightAligned(band, 7);
  heading += " " + RightAligned("Total", 9);
  Put(heading, 5, 2, kNoteAttr);
  DrawSeparator(6);
  DrawSeparator(21, " Totals ");

  const auto amount = [](int64_t cents) { return common::FormatNumber("##,###,###.##", static_cast<double>(cents) / 100.0); };
  const store::lists::AgedReceivables& aged = view.aged;
  Put(" 0-30 Days:" + amount(aged.bands[0]), 22, 3, kInsideAttr);
  Put("31-60 Days:" + amount(aged.bands[1]), 22, 29, kInsideAttr);
  Put("61-90 Days:" + amount(aged.bands[2]), 22, 55, kInsideAttr);
  Put("   Over 90:" + amount(aged.bands[3]), 23, 3, kInsideAttr);  // as wide as " 0-30 Days:" above it
  Put(" Total Due:" + amount(aged.total), 23, 29, kNoteAttr);
  Put("Customers: " + std::to_string(aged.customers.size()), 23, 55, kInsideAttr);
  if (!aged.damagedIndex.empty()) Put(" INCOMPLETE: " + aged.damagedIndex + " IS DAMAGED ", 21, 45, 0x4F);
  DrawKeyLine(" F1 = Previous Menu", view.sortedByOver90 ? "F2 = By Name  F5 = Print  PgUp/PgDn"
                                                          : "F2 = Over 90  F5 = Print  PgUp/PgDn");

  const auto& customers = view.Customers();
  if (customers.empty()) {
    Put("No unpaid invoices.", kFirstRow, 9, kInsideAttr);
    return;
  }
  for (int row = 0; row < kRowsPerPage; ++row) {
    const size_t at = static_cast<size_t>(page * kRowsPerPage + row);
    if (at >= customers.size()) break;
    Put(CustomerLine(customers[at]), kFirstRow + row, 2, kInsideAttr);
  }
}

// The summary, with a working note while the invoices are read, and the damaged-index message.
void AgeTheInvoices(AgedView& view) {
  common::StatusBox(" *** AGEING THE UNPAID INVOICES *** ");
  view.aged = store::lists::AgeReceivables(view.day);
  view.byOver90 = view.aged.customers;
  store::lists::SortByOver90(view.byOver90);
  if (!view.aged.damagedIndex.empty()) {
    Notice(view.aged.damagedIndex + " IS DAMAGED: kvdata check / kvdata reindex", true);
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
    DrawScreen(view, page);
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
