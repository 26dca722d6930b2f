#include "reports/billing/rebill.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/billing/invoice_save.h"
#include "reports/control/damaged_index.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/functions.h"
#include "reports/functions/invoice_dates.h"
#include "reports/functions/invoice_screen.h"
#include "store/records/record_files.h"

namespace billing {

std::string ScanKey(store::kNameKeyLength, ' ');

namespace {

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

enum class Answer { kRebill, kSkip, kNewRange, kLeave };
enum class WalkEnd { kNewRange, kReturn };

// The invoice on the screen, with its customer's name and address from the customer file.
void ShowCandidate() {
  control::ShowScreen(1);
  reports::ShowInvoiceScreen();
  common::ShowPrompt(std::string(40, ' '), 22, 0, 31, false);
  store::NumberKey = store::NumberKeyOf(static_cast<int32_t>(common::Value(store::InvoiceFields[store::kInvCustNumberField])));
  store::FindCustomerByNumber();
  reports::ShowCustomerPanel();
}

Answer Ask() {
  while (true) {
    common::StatusBox("RE-BILL This Customer This Amount AGAIN? (Y/N):");
    std::string choices = "YN";
    common::ReadMenuKey(choices);
    switch (common::ResultKey) {
      case 0:
        return choices == "Y" ? Answer::kRebill : Answer::kSkip;
      case common::key::kMenuEsc:
      case common::key::kF1:
        return Answer::kNewRange;
      case common::key::kDown:
      case common::key::kPgDn:
        return Answer::kSkip;
      case common::key::kF10:
        return Answer::kLeave;
      default:
        common::ErrorBeep();  // Up, PgUp and F5 lead nowhere here
    }
  }
}

// The next invoice number that is not on file, from NextInvoiceBase on.
void TakeFreeNumber() {
  int32_t taken = 0;
  while (store::IndexFind(store::InvNumbIndex, store::NumberKeyOf(control::NextInvoiceBase), taken) ==
             store::kIndexOk &&
         control::NextInvoiceBase < INT32_MAX) {
    ++control::NextInvoiceBase;
  }
  store::InvoiceFields[store::kInvNumberField] = std::to_string(control::NextInvoiceBase);
}

// The walked invoice (record walked) as a new one, saved. False when the user leaves at the
// confirmation.
bool RebillOne(int32_t walked) {
  control::ReportMode = control::kNewInvoiceMode;
  TakeFreeNumber();
  NewInvoiceDates(store::InvoiceFields[store::kInvDateField], store::InvoiceFields[store::kInvPaidDateField]);
  store::InvoiceFields[store::kInvSpare1Field] = "0";
  store::InvoiceFields[store::kInvSpare2Field] = "0";
  // The key of the walked invoice as the walk stood on it: the number search above has moved
  // InvoiceRecNo to whatever invoice it found.
  ScanKey = store::InvoiceNameKey(store::InvoiceBuffer, walked);
  control::ShowScreen(1);
  reports::ShowInvoiceScreen();
  const bool saved = SaveInvoice();
  control::ReportMode.clear();
  // The save moved the index position: back onto the walked invoice.
  store::FileStatus = store::IndexFind(store::InvNameIndex, ScanKey, store::InvoiceRecNo);
  if (!saved) return true;
  common::StatusBox("RE-BILLED: This New Invoice Has Been Created:");
  std::string anyKey;
  common::ReadMenuKey(anyKey);
  if (common::ResultKey == common::key::kMenuEsc) common::ResultKey = common::key::kF1;
  return !Leaving();
}

// The walk over INVNAME.NDX from its first key to its end.
WalkEnd Walk() {
  ScanKey.assign(store::kNameKeyLength, ' ');
  store::FileStatus = store::IndexFind(store::InvNameIndex, ScanKey, store::InvoiceRecNo);
  bool onEntry = store::FileStatus == store::kIndexOk;
  while (true) {
    if (!onEntry) {
      store::FileStatus = 0;
      control::ShowScreen(1);
      common::StatusBox(" SEARCHING FOR INVOICES IN DATE RANGE ");
      store::FileStatus = store::IndexNext(store::InvNameIndex, ScanKey, store::InvoiceRecNo);
      if (store::FileStatus != store::kIndexOk) {
        if (store::FileStatus != store::kKeyNotFound) control::ShowDamagedIndex(store::kInvNameFile);
        common::ErrorBeep();
        common::StatusBox("END OF INVOICES IN DATE RANGE: ");
        common::WaitAnyKey();
        return WalkEnd::kReturn;
      }
    }
    onEntry = false;
    const int32_t walked = store::InvoiceRecNo;
    store::LoadInvoiceFields();
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    if (!reports::InsideDateRange(invoice.InvDate) || store::IsErasedName(invoice.InvCustName) ||
        store::IsHeaderName(invoice.InvCustName)) {
      continue;
    }
    ShowCandidate();
    switch (Ask()) {
      case Answer::kNewRange:
        return WalkEnd::kNewRange;
      case Answer::kLeave:
        common::ResultKey = common::key::kF10;
        return WalkEnd::kReturn;
      case Answer::kSkip:
        break;
      case Answer::kRebill:
        if (!RebillOne(walked)) return WalkEnd::kReturn;
        break;
    }
  }
}

}  // namespace

bool NewInvoiceDates(std::string& invoiceDate, std::string& paidDate) {
  const std::string& format = common::DateFormat;
  if (format != "MM/DD/YY" && format != "DD/MM/YY" && format != "YY/MM/DD") return false;
  invoiceDate = common::TodayTextIn(format);
  paidDate = common::NoDateText();
  return true;
}

void RebillInvoices() {
  while (true) {
    control::ReportMode = control::kRebillMode;
    reports::SelectInvoiceDates();
    if (common::ResultKey == common::key::kMenuEsc) common::ResultKey = common::key::kF1;
    if (Leaving() || Walk() == WalkEnd::kReturn) break;
  }
  control::ReportMode.clear();
}

}  // namespace billing

namespace control {

void Rebill() { billing::RebillInvoices(); }

}  // namespace control
