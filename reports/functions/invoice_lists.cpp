#include "reports/functions/invoice_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_dates.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/printed_line.h"
#include "reports/functions/printed_texts.h"
#include "reports/functions/report_walk.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

// What one list prints and how far it has got.
struct InvoiceList {
  char key = '1';
  std::string title;
  int32_t employee = 0;   // list 2
  int32_t customer = 0;   // list 3
  std::string startName;  // list 3: the first two letters of the customer's last name, trimmed

  // Totals in cents, and the counters of the printout.
  int64_t goods = 0, category11 = 0, category12 = 0, tax = 0, total = 0;
  int64_t items = 0;
  int page = 0;
  int lines = 0;
};

int64_t Goods(const store::InvoiceRecord& invoice) {
  int64_t goods = 0;
  for (int32_t cents : invoice.InvCatTotal) goods += cents;
  return goods;
}

bool IsNoDateText(const std::string& text) { return text == "01/01/50" || text == "50/01/01"; }

// The employee number (list 2), typed under the date range. False when the user leaves.
bool AskEmployee(InvoiceList& list) {
  common::ShowPrompt("ENTER EMPLOYEE NUMBER:     ", 18, 0, 15, false);
  std::string text;
  common::TextField(text, 4, 18, 51, common::kDigits, false, 15);
  if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
  if (Abandoned()) return false;
  list.employee = static_cast<int32_t>(std::lround(common::Value(text)));
  list.title = " INVOICE LIST FOR EMPLOYEE #" + std::to_string(list.employee) + " ";
  return true;
}

// The customer number (list 3), asked again until it names a customer on file. False when the
// user leaves.
bool AskCustomer(InvoiceList& list) {
  while (true) {
    common::ShowPrompt("ENTER CUSTOMER NUMBER:        ", 18, 0, 15, false);
    std::string text;
    common::TextField(text, 6, 18, 51, common::kDigits, false, 15);
    if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
    if (Abandoned()) return false;
    if (common::Trim(text).empty()) {
      common::ErrorBeep();
      continue;
    }
    list.customer = static_cast<int32_t>(std::lround(common::Value(text)));
    store::NumberKey = store::NumberKeyOf(list.customer);
    store::FindCustomerByNumber();
    if (store::FileStatus != 0) {
      common::ErrorBeep();
      common::AskBox("NO SUCH CUSTOMER NUMBER EXISTS:", 15, 0);
      if (common::ResultKey == common::key::kF10) return false;
      continue;
    }
    list.startName = common::RightTrim(common::UpperCase(store::CustomerBuffer.CustLastName.substr(0, 2)));
    return true;
  }
}

// Page heading: the printer check, then 10 characters per inch, the title line, the dates of the
// selection and the column heading on condensed print.
bool PrintPageHeading(InvoiceList& list) {
  list.lines = 5;
  ++list.page;
  const std::string pageText = PageText("Page:", list.page);
  common::WaitPrinter();
  if (Abandoned()) return false;

  common::LPrintLine("\x12");
  common::LPrintLine("\x1BP");
  const std::string title = common::Trim(list.title);
  common::LPrint(control::TodayText);
  // Centred on column 38: 38 - length / 2, a half going to the even column.
  common::LTab(static_cast<int>(std::nearbyint(38.0 - static_cast<double>(title.size()) / 2.0)));
  common::LPrint(title);
  common::LTab(76 - static_cast<int>(pageText.size()));
  common::LPrintLine(pageText);

  std::string columnWord = "  Paid  ";
  if (list.key == '4') {
    common::LPrintLine();
    columnWord = "Days-Old";
  } else if (list.key == '5') {
    common::LTab(17);
    common::LPrintLine("Payments Received From: " + StartDateText + " To: " + EndDateText);
  } else {
    common::LTab(24);
    common::LPrintLine("From: " + StartDateText + " To: " + EndDateText);
  }

  common::ProperCase(control::CategoryTable[11]);
  common::ProperCase(control::CategoryTable[14]);
  common::LPrint("\x0F" "Customer Name");
  common::LTab(32);
  common::LPrint("Inv#");
  common::LTab(39);
  common::LPrint("  Date   " + columnWord + " Emp# ");
  common::LTab(66);
  common::LPrintLine("Purchases" + RightAligned(control::CategoryTable[11], 13) +
                     RightAligned(control::CategoryTable[14], 13) + "          Tax          Total");
  common::LPrintLine("\x12" + std::string(75, common::SettingChar(control::HorizontalLineChar, '-')));
  return true;
}

// Whether the list takes the invoice in the buffer.
bool Selected(const InvoiceList& list, const store::InvoiceRecord& invoice) {
  switch (list.key) {
    case '2':
      return invoice.InvEmployee == list.employee && InsideDateRange(invoice.InvDate);
    case '3':
      return invoice.InvCustNumber == list.customer && InsideDateRange(invoice.InvDate);
    case '4':
      return invoice.InvPaidDate == store::kNoDate;
    case '5':
      return invoice.InvPaidDate > store::kNoDate &&
             (AllDatesSelected() || (StartDateKey <= invoice.InvPaidDate && invoice.InvPaidDate <= EndDateKey));
    default:
      return InsideDateRange(invoice.InvDate);
  }
}

// List 3 ends after the names that begin as the customer's. Only as many letters are compared as
// the last name has (at most two), so that "O, JANE" still belongs to the customer "O".
bool PastTheCustomer(const InvoiceList& list, const store::InvoiceRecord& invoice) {
  return common::UpperCase(invoice.InvCustName.substr(0, list.startName.size())) > list.startName;
}

void PrintInvoiceLine(InvoiceList& list, const store::InvoiceRecord& invoice) {
  const std::string dateText = common::DateText(invoice.InvDate);
  std::string paidText = common::DateText(invoice.InvPaidDate);
  if (IsNoDateText(paidText)) paidText = "--/--/--";
  if (list.key == '4') {
    // "  " and the age in days in the eight places of the paid date.
    const std::string age = common::DateAge(dateText);
    paidText.assign(8, ' ');
    paidText.replace(2, std::min<size_t>(age.size(), 6), age, 0, 6);
  }
  const int64_t goods = Goods(invoice);

  PrintedLine line;
  const std::string_view name = std::string_view(invoice.InvCustName).substr(0, store::kInvCustNameWidth);
  line << '\x0F';
  line.Printable(name).Repeat(' ', store::kInvCustNameWidth - name.size());
  line.Tab(31) << NumericForm(invoice.InvNumber);
  line.Tab(39) << dateText << ' ' << paidText;
  line.Tab(57) << NumericForm(invoice.InvEmployee);
  static const common::NumericPicture kAmount = common::ReadNumericPicture("#######.##");
  static const common::NumericPicture kTotal = common::ReadNumericPicture("##,###,###.##");
  line.Tab(65) << MoneyChars(kAmount, goods).View();
  line.Tab(78) << MoneyChars(kAmount, invoice.InvCat11Total).View();
  line.Tab(91) << MoneyChars(kAmount, invoice.InvCat12Total).View();
  line.Tab(104) << MoneyChars(kAmount, invoice.InvTax).View();
  line.Tab(116) << MoneyChars(kTotal, invoice.InvTotal).View();
  line.End();

  ++list.items;
  list.goods += goods;
  list.category11 += invoice.InvCat11Total;
  list.category12 += invoice.InvCat12Total;
  list.tax += invoice.InvTax;
  list.total += invoice.InvTotal;
  if (++list.lines == 58) list.lines = 0;
}

void PrintTotals(const InvoiceList& list) {
  common::LPrintLine("\x0F");
  common::LPrint("TOTALS OF THIS INVOICE LIST: ----- NUMBER OF ITEMS:");
  // The count's numeric form ends in a blank of its own, and one more blank comes before the dashes.
  common::LPrint((NumericForm(list.items) + " " + std::string(10, '-')).substr(0, 10));
  common::LTab(64);
  common::LPrint(MoneyText("########.##", list.goods));
  common::LTab(77);
  common::LPrint(MoneyText("########.##", list.category11));
  common::LTab(90);
  common::LPrint(MoneyText("########.##", list.category12));
  common::LTab(103);
  common::LPrint(MoneyText("########.##", list.tax));
  common::LTab(115);
  common::LPrintLine(MoneyText("###,###,###.##", list.total));
  common::LPrintLine("\x12\x0C");
}

// The selection of the list: the date range, the employee or the customer. False when the user
// leaves.
bool Prepare(InvoiceList& list) {
  switch (list.key) {
    case '1':
      list.title = " INVOICE LIST - ALL INVOICES ";
      break;
    case '3':
      list.title = " INVOICE LIST - ONE CUSTOMER ";
      break;
    case '4':
      list.title = " ACCOUNTS RECEIVABLE INVOICE LIST ";
      break;
    case '5':
      list.title = " PAYMENTS RECEIVED - PAID INVOICES ";
      break;
  }
  if (list.key == '4') {
    StartDateText.clear();
    EndDateText.clear();
    return true;
  }
  SelectInvoiceDates();
  if (Abandoned()) return false;
  if (list.key == '2') return AskEmployee(list);
  if (list.key == '3') return AskCustomer(list);
  return true;
}

}  // namespace

void PrintInvoiceList() {
  InvoiceList list;
  list.key = control::ReportMode.empty() ? '1' : control::ReportMode[0];
  if (!Prepare(list)) return;

  control::ShowScreen(1);
  store::InvoiceFields.Clear();
  store::InvoiceBuffer = store::BlankInvoiceRecord();
  common::StatusBox(list.title);
  common::ShowCursor(false);

  PrintJob job(LedgerJobTitle(list.key));
  const bool receivables = list.key == '4';
  IndexWalk walk(receivables ? store::AccRecIndex : store::InvNameIndex,
                 receivables ? store::kAccRecFile : store::kInvNameFile, store::InvoiceRecordCount());
  store::NameKey = common::PadRight(list.startName, store::kNameKeyLength);
  walk.Start(store::NameKey, store::InvoiceRecNo);
  if (!PrintPageHeading(list)) return;

  while (true) {
    if (StopKeyWaiting()) return;
    common::StatusBox(" *** SEARCHING FOR NEXT RECORD *** ");
    if (list.lines == 0) {
      common::LPrint(std::string(1, common::kFormFeed));
      if (!PrintPageHeading(list)) return;
    }
    if (!walk.Next(store::NameKey, store::InvoiceRecNo)) break;
    store::ReadInvoiceRecord();
    if (store::FileStatus != 0) continue;  // the entry points past the end of the file
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    if (store::IsErasedName(invoice.InvCustName) || store::IsHeaderName(invoice.InvCustName)) continue;
    if (list.key == '3' && PastTheCustomer(list, invoice)) break;
    if (!Selected(list, invoice)) continue;

    control::ShowScreen(1);
    common::StatusBox(" *** PRINTING THIS INVOICE *** ");
    ShowInvoiceRecord(store::InvoiceBuffer);
    PrintInvoiceLine(list, store::InvoiceBuffer);
    if (walk.AllRecordsStepped()) break;
  }
  PrintTotals(list);
}

void LedgerMenu() {
  while (true) {
    control::ReportMode.clear();
    control::ShowScreen(10);
    common::ShowPrompt("PRINTING OF INCOME (INVOICE) LEDGERS", 5, 0, 112, false);
    common::Locate(22, 61);
    common::ShowCursor(true);
    std::string choices = "12345";
    common::ReadMenuKey(choices);
    if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return;
    if (common::ResultKey != 0) {
      common::ErrorBeep();  // Esc, F5 and the cursor keys lead nowhere from here
      continue;
    }
    control::ReportMode = choices;
    PrintInvoiceList();
    if (common::ResultKey == common::key::kF10) return;
  }
}

}  // namespace reports
