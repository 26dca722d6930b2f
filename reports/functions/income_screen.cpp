#include "reports/functions/income_screen.h"

#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/income_printout.h"
#include "reports/functions/invoice_dates.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// A total that does not fit its picture shows with "%" and as much of it as the row holds; it never
// runs on into the next row.
void Show(std::string_view text, int row, int col, int attr = 14) {
  if (col > 0) text = text.substr(0, static_cast<size_t>(std::max(0, platform::kColumns + 1 - col)));
  common::ShowPrompt(text, row, col, attr, false);
}

std::string Amount(int64_t cents) { return common::FormatNumber("##,###,###.##", static_cast<double>(cents) / 100.0); }

// Shows an amount only when it is not 0.
void ShowAmount(int64_t cents, int row, int col) {
  if (cents != 0) Show(Amount(cents), row, col);
}

// The employee (width 4) or customer (width 6) number, typed under the date range. An empty entry
// is refused with a beep and asked again. False when the user leaves with F1, Esc or F10.
bool AskNumber(const std::string& prompt, int width, int32_t& number) {
  common::ShowPrompt(prompt, 18, 0, 15, false);
  // The field lies on the dashes that end the centred prompt.
  const int length = static_cast<int>(prompt.size());
  const int col = common::CentredOffset(80, length) + length - width;
  while (true) {
    std::string text;
    common::TextField(text, width, 18, col, common::kDigits, false, 15);
    if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
    if (Leaving()) return false;
    if (!common::Trim(text).empty()) {
      number = static_cast<int32_t>(std::lround(common::Value(text)));
      return true;
    }
    common::ErrorBeep();
  }
}

// The choice of invoices: the date range, then the number of choices 2 and 3.
bool SelectInvoices(int choice, IncomeSelection& selection) {
  selection.choice = choice;
  if (choice == 4) return true;
  SelectInvoiceDates();
  if (Leaving()) return false;
  selection.allDates = AllDatesSelected();
  selection.startDate = StartDateKey;
  selection.endDate = EndDateKey;
  if (choice == 2) return AskNumber("ENTER EMPLOYEE NUMBER: ----", 4, selection.number);
  if (choice == 3) return AskNumber("ENTER CUSTOMER NUMBER: ------", 6, selection.number);
  return true;
}

}  // namespace

std::string IncomeSubtitle(const IncomeSelection& selection) {
  switch (selection.choice) {
    case 2:
      return "  FOR EMPLOYEE NUMBER -" + common::NumberText(selection.number);
    case 3:
      return "  FOR CUSTOMER NUMBER:" + common::NumberText(selection.number);
    case 4:
      return " RECEIVABLES AS OF: " + control::TodayText;
    default:
      return " ALL INVOICES IN DATE RANGE ";
  }
}

void ShowIncomeTotals(const IncomeTotals& totals, int choice) {
  Show(std::string(20, '\xB0'), 8, 0, 23);
  if (choice == 3 && !totals.customerName.empty()) Show(" " + totals.customerName + " ", 8, 0, 79);

  Show("Active Records: ", 4, 3, 7);
  // The record count stood here: cleared, so that no digit of it stays beside a shorter count.
  Show(std::string(15, ' '), 4, 19);
  Show(std::to_string(std::max<int64_t>(totals.records - totals.erased - 1, 0)), 4, 19);
  Show(std::to_string(totals.invoices), 4, 45);
  if (totals.invoices > 0) {
    const double average = static_cast<double>(totals.gross) / 100.0 / static_cast<double>(totals.invoices);
    Show(common::FormatNumber("#,###,###.##", average), 4, 68);
  }

  for (int k = 1; k <= 5; ++k) ShowAmount(totals.category[static_cast<size_t>(k)], 8 + 2 * k, 14);
  for (int k = 6; k <= 8; ++k) ShowAmount(totals.category[static_cast<size_t>(k)], 2 * k - 2, 40);
  Show(Amount(totals.category[9]), 16, 40);
  Show(Amount(totals.category[10]), 18, 40);
  ShowAmount(totals.category[11], 10, 67);
  ShowAmount(totals.category[12], 12, 67);
  ShowAmount(totals.tax, 14, 67);
  ShowAmount(totals.taxExemptIncome, 16, 67);
  ShowAmount(totals.taxableIncome, 18, 67);
  Show(common::FormatNumber("$###,###,###.##", static_cast<double>(totals.gross) / 100.0), 22, 43, 15);

  if (totals.paidInvoices != 0) Show(std::to_string(totals.paidInvoices), 6, 12);
  ShowAmount(totals.amountPaid, 6, 26);
  if (totals.unpaidInvoices != 0) Show(std::to_string(totals.unpaidInvoices), 6, 53);
  ShowAmount(totals.amountUnpaid, 6, 67);
  if (choice == 4) Show("TOTAL RECEIVABLES", 22, 24, 15);

  auto tax = [](int64_t cents) {
    std::string text = common::FormatNumber("$$##,###.##", static_cast<double>(cents) / 100.0);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
  };
  Show("Tax Collected: " + tax(totals.taxCollected), 20, 3, 23);
  const std::string uncollected = "Tax Uncollected: " + tax(totals.taxUncollected);
  Show(uncollected, 20, 80 - static_cast<int>(uncollected.size()), 23);
  common::ShowPrompt("F5 = Print This Data:", 25, 0, 112, true);
}

void IncomeSummary(int choice) {
  IncomeSelection selection;
  if (!SelectInvoices(choice, selection)) return;
  const std::string subtitle = IncomeSubtitle(selection);
  const std::string fromText = choice == 4 ? "" : StartDateText;
  const std::string toText = choice == 4 ? "" : EndDateText;
  const int32_t records = store::InvoiceRecordCount();

  control::ShowScreen(8);
  Show(std::string(29, ' '), 2, 19, 79);
  Show(subtitle, 2, 19, 79);
  Show(fromText, 2, 56);
  Show(toText, 2, 71);
  Show(std::to_string(records), 4, 18);
  Show(std::string(17, ' '), 8, 0, 79);
  Show(" WORKING ", 8, 0, 143);
  common::ShowCursor(false);
  // Shows the working note while the file is read, when reading it takes long enough to be seen.
  platform::Current().WaitTicks(0);

  const IncomeTotals totals =
      ScanInvoiceFile(store::InvoiceFileHandle(), records, selection, TaxMarksOf(control::TaxableTable));
  ShowIncomeTotals(totals, choice);
  if (totals.readFailed) {
    // Totals of part of the file must never pass for the totals of all of it.
    common::WarningBeep();
    common::AskBox("READ ERROR IN INVOICE.REC - THESE TOTALS ARE INCOMPLETE:", 12, 0);
    if (common::ResultKey == common::key::kF10) return;
  }

  while (true) {
    const int key = common::GetKey();
    if (key != common::key::kF5) {
      common::ResultKey = key == common::key::kF10 ? common::key::kF10 : 0;
      return;
    }
    common::WaitPrinter();
    if (Leaving()) return;
    if (PrintIncomeSummary(totals, subtitle, fromText, toText)) return;
    common::ShowPrompt("F5 = Print This Data:", 25, 0, 112, true);
  }
}

}  // namespace reports
