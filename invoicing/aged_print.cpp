// The printed aged receivables, in the style of the printed invoice lists: a heading on every page
// (the date, the title, the page; the date aged to and the order; the column names on condensed
// print under a rule), 54 customers a page, and the totals of every customer at the end, in cents.
//
//   column  1 Cust#   9 Customer Name   41 Telephone   56 0-30 Days   70 31-60   84 61-90
//          98 Over 90   112 Total                               (condensed, 132 columns)
#include <cmath>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "invoicing/aged_view.h"
#include "platform/platform.h"
#include "store/csv/csv_fields.h"
#include "store/records/field_text.h"

namespace invoicing {
namespace {

constexpr const char* kTitle = " AGED RECEIVABLES - UNPAID INVOICES BY AGE ";
constexpr int kAmountColumn[5] = {56, 70, 84, 98, 112};

bool Stopped() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// A waiting F1 or F10 stops the printout; other keys are taken and dropped.
bool StopKeyWaiting() {
  const platform::KeyPress key = common::PollKey();
  if (key.ascii != 0 || key.scan == 0) return false;
  if (key.scan == 59) common::ResultKey = common::key::kF1;
  if (key.scan == 68) common::ResultKey = common::key::kF10;
  return Stopped();
}

std::string Amount(const char* picture, int64_t cents) {
  return common::FormatNumber(picture, static_cast<double>(cents) / 100.0);
}

struct Pages {
  const AgedView& view;
  int page = 0;
  int lines = 0;

  // False when the user gave up at the printer check.
  bool Heading() {
    lines = 5;
    ++page;
    const std::string pageText = "Page: " + std::to_string(page);
    common::WaitPrinter();
    if (Stopped()) return false;
    common::LPrintLine("\x12");
    common::LPrintLine(common::kTenPitch);
    const std::string title = common::Trim(kTitle);
    common::LPrint(common::TodayTextIn(common::DateFormat));
    common::LTab(static_cast<int>(std::nearbyint(38.0 - static_cast<double>(title.size()) / 2.0)));
    common::LPrint(title);
    common::LTab(76 - static_cast<int>(pageText.size()));
    common::LPrintLine(pageText);
    common::LTab(20);
    common::LPrintLine("Aged As Of: " + view.dayText + "   Sorted By: " + view.OrderText());
    common::LPrint("\x0F" "Cust#");
    common::LTab(9);
    common::LPrint("Customer Name");
    common::LTab(41);
    common::LPrint("Telephone");
    const char* const names[5] = {"0-30 Days", "31-60 Days", "61-90 Days", "Over 90 Days", "Total"};
    for (int k = 0; k < 5; ++k) {
      common::LTab(kAmountColumn[k]);
      common::LPrint(RightAligned(names[k], k < 4 ? 13 : 14));
    }
    common::LPrintLine();
    common::LPrintLine("\x12" + std::string(75, '-'));
    return true;
  }
};

void Amounts(const std::array<int64_t, store::lists::kAgeBands>& bands, int64_t total) {
  for (int k = 0; k < 4; ++k) {
    common::LTab(kAmountColumn[k]);
    common::LPrint(Amount("##,###,###.##", bands[static_cast<size_t>(k)]));
  }
  common::LTab(kAmountColumn[4]);
  common::LPrintLine(Amount("###,###,###.##", total));
}

}  // namespace

void PrintAgedReceivables(const AgedView& view) {
  platform::Current().PrinterJobTitle("Aged receivables " + store::csv_fields::WriteDate(view.day));
  common::StatusBox(" PRINTING: Aged Receivables ");
  common::HoldPrinterOutput(true);
  Pages pages{view};
  bool finished = false;
  if (pages.Heading()) {
    finished = true;
    for (const store::lists::AgedCustomer& customer : view.Customers()) {
      if (StopKeyWaiting()) {
        finished = false;
        break;
      }
      if (pages.lines > 58) {
        common::LPrint(std::string(1, common::kFormFeed));
        if (!pages.Heading()) {
          finished = false;
          break;
        }
      }
      common::LPrint("\x0F" + RightAligned(std::string(store::field_text::Decimal(customer.number).View()), 6));
      common::LTab(9);
      common::LPrint(Column(customer.name, 30));
      common::LTab(41);
      common::LPrint(Column(customer.telephone, 15));
      Amounts(customer.bands, customer.total);
      ++pages.lines;
    }
  }
  if (finished && pages.lines >= 58) {
    common::LPrint(std::string(1, common::kFormFeed));
    finished = pages.Heading();
  }
  if (finished) {
    common::LPrintLine("\x0F");
    common::LPrint("TOTALS OF THIS LIST: ----- NUMBER OF CUSTOMERS: " + std::to_string(view.aged.customers.size()));
    Amounts(view.aged.bands, view.aged.total);
    common::LPrintLine("\x12\x0C");
  }
  common::HoldPrinterOutput(false);
  common::EndPrintJob();
}

}  // namespace invoicing
