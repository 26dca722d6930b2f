#include "reports/functions/label_menu.h"

#include <cstdlib>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/mailing_label.h"
#include "reports/functions/report_walk.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

constexpr const char* kFunctionKeyLine =
    " F1 = Previous Menu \xB3                                      \xB3 F10 = Quit Program ";

struct Category {
  char key;
  const char* menuLine;
  const char* promptWord;
};
constexpr Category kCategories[] = {
    {'A', "A - LAST NAME     Labels For A Range Of Last Names", " LAST NAME: "},
    {'B', "B - CITY OR TOWN  Labels For A Range Of Cities    ", " CITIES:    "},
    {'C', "C - STATES        Labels For A Range Of States    ", " STATES:    "},
    {'D', "D - ZIP CODES     Labels For A Range Of Zip Codes ", " ZIP CODES: "},
    {'E', "E - AREA CODES    Labels For A Range Of Area Codes", " AREA CODE: "},
};

void ShowFrameScreen() {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
}

// The labels menu; the letter, or an empty text when the user leaves (F1, F10).
std::string ChooseLabels() {
  while (true) {
    ShowFrameScreen();
    common::DrawBox(3, 19, 5, 62, 63, 15);
    common::ShowPrompt("PRINT CUSTOMER MAILING LABELS", 4, 0, 15, false);
    common::DrawBox(8, 19, 16, 62, 63, 15);
    common::ShowPrompt("A - Labels For 'ALL' Customers       ", 10, 0, 14, false);
    common::ShowPrompt("B - Labels By Category (Zip/City/Etc)", 12, 0, 14, false);
    common::ShowPrompt("C - Labels For Accounts Receivable   ", 14, 0, 14, false);
    common::PrintAt(kFunctionKeyLine, 25, 1, 112);
    common::StatusBox(" Enter The 'LETTER' Of Your Choice: ");
    std::string choices = "ABC";
    common::ReadMenuKey(choices);
    if (Abandoned()) return {};
    if (common::ResultKey == 0) return choices;
    common::ErrorBeep();
  }
}

// One value of the range in the status box, upper-cased. False when the user leaves.
bool AskValue(const std::string& prompt, int col, std::string& value) {
  common::StatusBox(prompt);
  value.clear();
  common::TextField(value, 8, 20, col, common::kAnyText, false, 14);
  if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
  value = common::UpperCase(value);
  return !Abandoned();
}

// Menu B: the category and its range. False when the user leaves.
bool ChooseRange(LabelRange& range) {
  const Category* chosen = nullptr;
  while (chosen == nullptr) {
    ShowFrameScreen();
    common::DrawBox(1, 25, 3, 56, 63, 15);
    common::ShowPrompt("PRINT LABELS BY CATEGORY", 2, 0, 15, false);
    common::DrawBox(5, 10, 17, 70, 63, 15);
    int row = 7;
    for (const Category& category : kCategories) {
      common::ShowPrompt(category.menuLine, row, 0, 14, false);
      row += 2;
    }
    common::PrintAt(kFunctionKeyLine, 25, 1, 112);
    common::StatusBox(" Enter The 'LETTER' Of Your Selection: ");
    std::string choices = "ABCDE";
    common::ReadMenuKey(choices);
    if (Abandoned()) return false;
    if (common::ResultKey != 0) {
      common::ErrorBeep();
      continue;
    }
    for (const Category& category : kCategories) {
      if (choices[0] == category.key) chosen = &category;
    }
  }
  range.category = chosen->key;
  const std::string word = chosen->promptWord;
  return AskValue(word + "Enter LOWEST Value:         ", 53, range.lowest) &&
         AskValue(word + "Enter HIGHEST Value:          ", 54, range.highest);
}

// Three labels of X's from the label column, for lining up the label stock. False when the user
// gave up at the printer check.
bool PrintTestLabels() {
  common::PrintDocument("test-labels");
  common::WaitPrinter();
  if (Abandoned()) return false;
  const int column = common::AddressTabColumn(control::AddressTabPosition);
  for (int label = 0; label < 3; ++label) {
    for (int line = 0; line < 5; ++line) {
      common::LTab(column);
      common::LPrintLine(std::string(33, 'X'));
    }
    common::LPrintLine();
  }
  return true;
}

// The test-label question, asked until the answer is "N". False when the user leaves.
bool OfferTestLabels() {
  while (true) {
    common::StatusBox(" PRINT TEST LABELS FOR ALIGNMENT? (Y/N): ");
    std::string answer = "YN\r";
    common::ReadMenuKey(answer);
    if (common::ResultKey != 0) {
      if (!Abandoned()) common::ResultKey = common::key::kF1;  // Esc and the other keys: back as with F1
      return false;
    }
    if (answer == "N") return true;
    common::StatusBox(" PRINTING THREE (3) TEST LABELS ");
    if (!PrintTestLabels()) return false;
  }
}

// The customer in store::CustomerBuffer on the card, straight from its record (nothing reads the
// customer's texts after the run, which left them cleared), the status text and the label. False
// when the user gave up at the printer check.
bool PrintCustomerLabel() {
  ShowCustomerRecordCard(store::CustomerBuffer);
  common::StatusBox(" PRINTING MAILING LABEL ");
  common::WaitTicks(6);
  return !PrintLabel();
}

// Labels "A" and "B": CUSTNAME.NDX in name order, every customer or those inside the range.
void CustomerLabels(bool byCategory, const LabelRange& range) {
  IndexWalk walk(store::CustNameIndex, store::kCustNameFile, store::CustomerRecordCount());
  store::NameKey.assign(store::kNameKeyLength, ' ');
  if (byCategory && range.category == 'A') store::NameKey = common::PadRight(range.lowest, store::kNameKeyLength);
  walk.Start(store::NameKey, store::CustomerRecNo);
  while (true) {
    if (StopKeyWaiting()) return;
    if (!walk.Next(store::NameKey, store::CustomerRecNo)) {
      EndOfFileMessage();
      return;
    }
    store::ReadCustomerRecord();
    if (store::FileStatus != 0) continue;
    const store::CustomerRecord& customer = store::CustomerBuffer;
    if (store::IsHeaderName(customer.CustLastName) || store::IsErasedName(customer.CustLastName)) continue;
    if (byCategory) {
      if (PastLabelRange(range, customer)) return;
      if (!InsideLabelRange(range, customer)) continue;
    }
    if (!PrintCustomerLabel()) return;
  }
}

// Labels "C": one label for each customer of the unpaid invoices in ACCREC.NDX (the invoices of a
// customer follow each other there).
void ReceivableLabels() {
  IndexWalk walk(store::AccRecIndex, store::kAccRecFile, store::InvoiceRecordCount());
  store::NameKey.assign(store::kNameKeyLength, ' ');
  walk.Start(store::NameKey, store::InvoiceRecNo);
  int32_t lastCustomer = 0;
  while (true) {
    if (StopKeyWaiting()) return;
    if (!walk.Next(store::NameKey, store::InvoiceRecNo)) return;
    store::ReadInvoiceRecord();
    if (store::FileStatus != 0) continue;
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    // The header record is in the index like an unpaid invoice: it is nobody's.
    if (store::IsHeaderName(invoice.InvCustName) || store::IsErasedName(invoice.InvCustName)) continue;
    if (invoice.InvCustNumber == lastCustomer) continue;
    lastCustomer = invoice.InvCustNumber;
    store::NumberKey = store::NumberKeyOf(invoice.InvCustNumber);
    store::FindCustomerByNumber();
    if (store::FileStatus != 0) {
      store::CustomerBuffer = store::BlankCustomerRecord();
      store::CustomerBuffer.CustLastName = invoice.InvCustName;
      store::CustomerBuffer.CustAddress1 = "Address NOT In Customer File";
    }
    if (!PrintCustomerLabel()) return;
  }
}

}  // namespace

bool InsideLabelRange(const LabelRange& range, const store::CustomerRecord& customer) {
  auto insideText = [&](const std::string& field) {
    const std::string value = common::UpperCase(common::RightTrim(field));
    return value >= range.lowest && value <= range.highest + "|";
  };
  switch (range.category) {
    case 'A':
      return insideText(customer.CustLastName);
    case 'B':
      return insideText(customer.CustCity);
    case 'C':
      return insideText(customer.CustState);
    case 'D': {
      const std::string zip = common::Trim(customer.CustZip);
      return zip >= range.lowest && zip <= range.highest;
    }
    default: {
      const double area = std::abs(static_cast<int>(customer.CustArea1));
      return area >= common::Value(range.lowest) && area <= common::Value(range.highest);
    }
  }
}

bool PastLabelRange(const LabelRange& range, const store::CustomerRecord& customer) {
  if (range.category != 'A') return false;
  const std::string highest = common::Trim(range.highest);
  return common::UpperCase(customer.CustLastName.substr(0, highest.size())) > highest;
}

void LabelsMenu() {
  while (true) {
    const std::string mode = ChooseLabels();
    if (mode.empty()) return;
    control::ReportMode = mode;
    ReportJob report("Labels");
    // F1 in the steps before the labels are printed leads back to the labels menu.
    LabelRange range;
    if (mode == "B" && !ChooseRange(range)) {
      if (common::ResultKey == common::key::kF10) return;
      continue;
    }
    control::ShowScreen(6);
    store::CustomerFields.Clear();
    store::CustomerBuffer = store::BlankCustomerRecord();
    if (!OfferTestLabels()) {
      if (common::ResultKey == common::key::kF10) return;
      continue;
    }
    common::StatusBox(" PRINTING CUSTOMER ADDRESS LABELS ");
    common::ShowCursor(false);

    common::PrintDocument("labels");
    PrintJob job;
    if (mode == "C") {
      ReceivableLabels();
    } else {
      CustomerLabels(mode == "B", range);
    }
    return;
  }
}

}  // namespace reports
