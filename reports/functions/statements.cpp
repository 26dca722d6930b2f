#include "reports/functions/statements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/damaged_index.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/printed_texts.h"
#include "reports/functions/report_heading.h"
#include "reports/functions/report_walk.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

constexpr const char* kFunctionKeyLine =
    " F1 = Previous Menu \xB3                                      \xB3 F10 = Quit Program ";

// The statement being printed.
struct Statement {
  int page = 0;
  int lines = 0;
  int64_t totalDue = 0;  // cents of the unpaid invoices printed
  bool linePrinted = false;
};

// The column line of the statement heading; built again only when a category or tax name changes.
const std::string& ColumnLine() {
  static std::array<std::string, 3> builtFrom;
  static std::string line;
  const std::array<const std::string*, 3> names = {&control::CategoryTable[11], &control::CategoryTable[14],
                                                   &control::CategoryTable[15]};
  if (!line.empty() && *names[0] == builtFrom[0] && *names[1] == builtFrom[1] && *names[2] == builtFrom[2]) {
    return line;
  }
  for (size_t i = 0; i < names.size(); ++i) builtFrom[i] = *names[i];
  auto withoutBlanks = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  line = "Inv.#:    Date    Purchases   " + RightAligned(withoutBlanks(builtFrom[0]), 11) +
         RightAligned(withoutBlanks(builtFrom[1]), 13) + " " + RightAligned(withoutBlanks(builtFrom[2]), 10) +
         "         Total";
  return line;
}

// The heading of the statement's next page. False when the user gave up at a printer check.
bool PrintStatementHeading(Statement& statement) {
  ++statement.page;
  if (statement.page == 1) common::PrintDocument(StatementDocumentName());
  const std::string pageText = PageText("PAGE #:", statement.page);
  static std::string dateLine;
  dateLine.assign("STATEMENT DATE: ").append(control::TodayText);
  dateLine.append(static_cast<size_t>(std::max(0, 55 - static_cast<int>(pageText.size()))), ' ').append(pageText);
  // The address block is the customer's mailing label.
  if (PrintHeading("STATEMENT OF ACCOUNT", dateLine, ColumnLine())) return false;
  statement.lines = 28;
  return true;
}

// Blanks up to column col (from 1) of a printed line that stands at column start plus the length
// of text: the texts of the statement lines hold no printer codes.
void TabTo(std::string& text, int start, int col) {
  const int blanks = col - 1 - start - static_cast<int>(text.size());
  if (blanks > 0) text.append(static_cast<size_t>(blanks), ' ');
}

// One invoice line; the 23rd line of a page goes on a new page. False when the user gave up at
// the printer check of that page.
bool PrintStatementLine(Statement& statement, const store::InvoiceRecord& invoice) {
  common::ShowCursor(false);
  int64_t goods = 0;
  for (int32_t cents : invoice.InvCatTotal) goods += cents;
  static std::string line;
  const int start = common::LColumn();
  // The three pictures, each read once.
  struct Picture {
    std::string_view text;
    common::NumericPicture read = common::ReadNumericPicture(text);
  };
  static const Picture kCategory{"#######.##"}, kTax{"######.##"}, kTotal{"##,###,###.##"};
  line.assign(store::field_text::Decimal(invoice.InvNumber).View());
  TabTo(line, start, 9);
  line.append(common::DateText(invoice.InvDate));
  TabTo(line, start, 18);
  line.append(MoneyChars(kCategory.read, goods).View());
  TabTo(line, start, 32);
  line.append(MoneyChars(kCategory.read, invoice.InvCat11Total).View());
  TabTo(line, start, 45);
  line.append(MoneyChars(kCategory.read, invoice.InvCat12Total).View());
  TabTo(line, start, 57);
  line.append(MoneyChars(kTax.read, invoice.InvTax).View());
  TabTo(line, start, 67);
  line.append(MoneyChars(kTotal.read, invoice.InvTotal).View());
  line.append(common::kLineEnd);
  common::LPrint(line);
  statement.linePrinted = true;
  if (invoice.InvPaidDate == store::kNoDate) statement.totalDue += invoice.InvTotal;
  if (++statement.lines > 49) {
    common::LPrint(std::string_view(&common::kFormFeed, 1));
    return PrintStatementHeading(statement);
  }
  return true;
}

// The footer's texts before and after the amount due, which only the line and filler characters
// change.
struct FooterTexts {
  std::array<char, 3> builtFrom{};
  std::string beforeAmount;  // from "TOTAL AMOUNT DUE" to the blanks before the amount
  std::string afterAmount;   // from the end of the amount's line to the form feed
};

const FooterTexts& Footer() {
  static FooterTexts footer;
  const std::array<char, 3> chars = {common::SettingChar(control::HorizontalLineChar, '-'),
                                     common::SettingChar(control::LeftFillerChar, '|'),
                                     common::SettingChar(control::RightFillerChar, '|')};
  if (!footer.beforeAmount.empty() && chars == footer.builtFrom) return footer;
  footer.builtFrom = chars;
  const auto [rule, left, right] = chars;
  auto at24 = [](std::string& text, std::string_view a, std::string_view b = {}) {
    text.append(23, ' ').append(a).append(b).append(common::kLineEnd);
  };
  const std::string rules(31, rule);
  std::string& before = footer.beforeAmount;
  before.assign("TOTAL AMOUNT DUE").append(common::kLineEnd);
  at24(before, rules);
  at24(before, std::string(15, left), std::string(16, right));
  at24(before, rules);
  before.append(31, ' ').append("$").append(2, ' ');
  std::string& after = footer.afterAmount;
  after.assign(common::kLineEnd);
  at24(after, rules);
  at24(after, std::string(15, right), std::string(16, left));
  at24(after, rules);
  after.append(34, ' ').append("THANK YOU").append(common::kLineEnd).push_back(common::kFormFeed);
  return footer;
}

void PrintFooter(Statement& statement) {
  // The empty lines down to the footer and the footer itself go to the printer as one piece.
  static std::string text;
  text.clear();
  int start = common::LColumn();
  for (; statement.lines < 51; ++statement.lines) {
    text.append(common::kLineEnd);
    start = 0;
  }
  // "TOTAL AMOUNT DUE" at column 31.
  if (start < 30) text.append(static_cast<size_t>(30 - start), ' ');
  const FooterTexts& footer = Footer();
  text.append(footer.beforeAmount);
  text.append(MoneyText("###,###,###.##", statement.totalDue));
  text.append(footer.afterAmount);
  common::LPrint(text);
  statement = Statement{};
}

// The customer of the invoice in the buffer, looked up by number and shown in the customer block
// of the invoice screen (a customer not on file: the invoice's own name).
void ShowInvoiceCustomer() {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  ShowCustomerPanel();
}

bool IsMarkerRecord(const std::string& name) { return store::IsHeaderName(name) || store::IsErasedName(name); }

// A six-character field in the status box; false when the user leaves it (F1, Esc or F10).
bool AskInStatusBox(const std::string& prompt, int classes, std::string& text) {
  common::ErrorBeep();
  common::StatusBox(prompt);
  text.clear();
  common::TextField(text, 6, 20, 57, classes, false, 14);
  if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
  return !Abandoned();
}

// "I": the statement of one invoice, paid or not.
void InvoiceStatement() {
  std::string text;
  if (!AskInStatusBox(" INVOICE STATEMENT: Enter Invoice #:      ", common::kDigits, text)) return;
  const int32_t number = static_cast<int32_t>(std::lround(common::Value(text)));
  store::NumberKey = store::NumberKeyOf(number);
  store::FileStatus = store::IndexFind(store::InvNumbIndex, store::NumberKey, store::InvoiceRecNo);
  if (store::FileStatus != store::kIndexOk && store::FileStatus != store::kKeyNotFound) {
    control::ShowDamagedIndex(store::kInvNumbFile);
    return;
  }
  bool found = store::FileStatus == store::kIndexOk;
  if (found) {
    store::ReadInvoiceRecord();
    // Erased invoices keep a number key of their own record number, and the header record is on
    // file as number 0: neither is an invoice.
    found = store::FileStatus == 0 && !IsMarkerRecord(store::InvoiceBuffer.InvCustName);
  }
  if (!found) {
    EndOfFileMessage();
    return;
  }

  control::ShowScreen(1);
  store::BuildInvoiceFields(store::InvoiceBuffer, store::InvoiceFields);
  ShowInvoiceScreen();
  ShowInvoiceCustomer();
  common::StatusBox(" CORRECT INVOICE RECORD? (Y/N): ");
  std::string answer = "YN\r";
  common::ReadMenuKey(answer);
  if (common::ResultKey != 0 || answer == "N") return;

  common::StatusBox(" PRINTING STATEMENT FOR THIS INVOICE ");
  PrintJob job("Statement", true);
  Statement statement;
  if (!PrintStatementHeading(statement)) return;
  common::LPrintLine();
  if (!PrintStatementLine(statement, store::InvoiceBuffer)) return;
  PrintFooter(statement);
}

// "R": one statement for each customer with unpaid invoices.
void ReceivablesStatements() {
  control::ShowScreen(1);
  store::InvoiceFields.Clear();
  common::StatusBox(" ACC/REC STATEMENTS - SEARCHING FILE ");
  PrintJob job("Statements", true);
  Statement statement;
  bool first = true;
  bool open = false;
  int32_t openCustomer = 0;
  IndexWalk walk(store::AccRecIndex, store::kAccRecFile, store::InvoiceRecordCount());
  store::NameKey.assign(store::kNameKeyLength, ' ');
  walk.Start(store::NameKey, store::InvoiceRecNo);
  while (true) {
    if (StopKeyWaiting()) return;
    if (!walk.Next(store::NameKey, store::InvoiceRecNo)) break;
    store::ReadInvoiceRecord();
    if (store::FileStatus != 0) continue;
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    if (IsMarkerRecord(invoice.InvCustName) || invoice.InvPaidDate != store::kNoDate) continue;

    // Each invoice is shown straight from its record: nothing reads the invoice's texts after the
    // run, which left them cleared.
    control::ShowScreen(1);
    common::StatusBox(" UNPAID INVOICE ADDED TO STATEMENT");
    ShowInvoiceRecord(invoice);
    ShowInvoiceCustomer();
    if (first) {
      if (!PrintStatementHeading(statement)) return;
    } else if (open && invoice.InvCustNumber != openCustomer) {
      PrintFooter(statement);
      if (!PrintStatementHeading(statement)) return;
    }
    first = false;
    if (!PrintStatementLine(statement, invoice)) return;
    open = true;
    openCustomer = invoice.InvCustNumber;
    common::StatusBox(" ACC/REC STATEMENTS - SEARCHING FILE ");
  }
  PrintFooter(statement);
  job.End();
  common::ChimeBeep();
}

// "S", once the customer is chosen: the customer's unpaid invoices, found in ACCREC.NDX from the
// last name on.
void CustomerStatement() {
  const store::CustomerRecord customer = store::CustomerBuffer;
  const int32_t wanted = customer.CustNumber;
  control::ShowScreen(1);
  store::InvoiceFields.Clear();
  common::StatusBox(" PRINTING STATEMENT - SEARCHING FILE ");
  PrintJob job("Statement", true);
  Statement statement;
  // The walk ends after the names that begin as the customer's. Only as many letters are compared
  // as the last name has (at most three), so that "LI, WEI" still belongs to the customer "LI".
  const std::string lastName = common::UpperCase(common::RightTrim(customer.CustLastName));
  const std::string start = lastName.substr(0, std::min<size_t>(lastName.size(), 3));
  IndexWalk walk(store::AccRecIndex, store::kAccRecFile, store::InvoiceRecordCount());
  store::NameKey = common::PadRight(lastName.substr(0, std::min<size_t>(lastName.size(), 16)), store::kNameKeyLength);
  walk.Start(store::NameKey, store::InvoiceRecNo);
  while (walk.Next(store::NameKey, store::InvoiceRecNo)) {
    store::ReadInvoiceRecord();
    if (store::FileStatus != 0) continue;
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    if (common::UpperCase(invoice.InvCustName.substr(0, start.size())) > start) break;
    if (IsMarkerRecord(invoice.InvCustName) || invoice.InvCustNumber != wanted ||
        invoice.InvPaidDate != store::kNoDate) {
      continue;
    }
    control::ShowScreen(1);
    ShowInvoiceRecord(invoice);
    common::StatusBox(" UNPAID INVOICE ADDED TO STATEMENT ");
    // The address block of the heading is the chosen customer's.
    store::CustomerBuffer = customer;
    if (!statement.linePrinted && !PrintStatementHeading(statement)) return;
    if (!PrintStatementLine(statement, invoice)) return;
    common::StatusBox(" PRINTING STATEMENT: - SEARCHING FILE ");
  }
  // Decided on the lines printed, not on the total: unpaid invoices that add up to 0.00 still get
  // their footer and the form feed that ends the statement.
  if (statement.linePrinted) {
    PrintFooter(statement);
    return;
  }
  common::ErrorBeep();
  common::StatusBox(" NO UNPAID INVOICES FOR THIS CUSTOMER ");
  common::WaitAnyKey();
}

// "S": the customers from the typed beginning of the name, one at a time on the customer card,
// until the user takes one.
void NamedStatement() {
  std::string text;
  if (!AskInStatusBox(" STATEMENT: Enter Beginning Of Name:      ", common::kAnyText, text)) return;
  text = common::UpperCase(text);
  control::ShowScreen(6);
  store::CustomerFields.Clear();
  store::CustomerBuffer = store::BlankCustomerRecord();
  IndexWalk walk(store::CustNameIndex, store::kCustNameFile, store::CustomerRecordCount());
  store::NameKey = common::PadRight(text, store::kNameKeyLength);
  walk.Start(store::NameKey, store::CustomerRecNo);
  while (walk.Next(store::NameKey, store::CustomerRecNo)) {
    store::LoadCustomerFields();
    if (store::FileStatus != 0 || IsMarkerRecord(store::CustomerBuffer.CustLastName)) continue;
    ShowCustomerCard();
    common::StatusBox(" PRINT STATEMENT FOR THIS ACCOUNT? (Y/N): ");
    std::string answer = "YN\r";
    common::ReadMenuKey(answer);
    if (common::ResultKey != 0) return;
    if (answer == "N") continue;
    CustomerStatement();
    return;
  }
}

void ShowStatementsMenu() {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
  common::DrawBox(3, 22, 5, 58, 63, 15);
  common::ShowPrompt("PRINTING CUSTOMER STATEMENTS", 4, 0, 15, false);
  common::DrawBox(8, 5, 16, 77, 63, 15);
  common::ShowPrompt("INVOICE.....: Print A Statement For Any Single Invoice", 10, 0, 14, false);
  common::ShowPrompt("RECEIVABLES.: Print Unpaid Statements - ALL Customers ", 12, 0, 14, false);
  common::ShowPrompt("STATEMENT...: Print An Unpaid Statement - ONE Customer", 14, 0, 14, false);
  common::PrintAt(kFunctionKeyLine, 25, 1, 112);
  common::StatusBox(" Enter 1st 'LETTER' Of Your Selection: ");
}

}  // namespace

void StatementsMenu() {
  while (true) {
    ShowStatementsMenu();
    std::string choices = "IRS";
    common::ReadMenuKey(choices);
    if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return;
    if (common::ResultKey != 0) {
      common::ErrorBeep();
      continue;
    }
    if (choices == "I") InvoiceStatement();
    if (choices == "R") ReceivablesStatements();
    if (choices == "S") NamedStatement();
    if (common::ResultKey == common::key::kF10) return;
  }
}

}  // namespace reports
