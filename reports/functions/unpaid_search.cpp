#include "reports/functions/unpaid_search.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/damaged_index.h"
#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/mailing_label.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

bool Leaving() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

void ShowSearchScreen() {
  control::ShowScreen(1);
  common::ShowPrompt(std::string(25, ' '), 25, 0, 112, false);
}

enum class Outcome { kNext, kRestart, kEnd };

// An unpaid invoice on the screen and the user's choices for it.
Outcome Prompt() {
  while (true) {
    common::StatusBox(" UNPAID: Restart, Next, Label, Quit ");
    std::string choices = "RNLQ\r";
    common::ReadMenuKey(choices);
    if (common::ResultKey == common::key::kF5) {
      common::ShowPrompt(std::string(40, ' '), 22, 0, 31, false);
      const std::string age = common::DateAge(store::InvoiceFields[store::kInvDateField]);
      common::ShowPrompt("Age = " + age + " Days", 22, 0, 31, false);
      continue;
    }
    if (common::ResultKey != 0) return Outcome::kEnd;  // F1, F10 and the other special keys
    if (choices == "Q") return Outcome::kEnd;
    if (choices == "R") return Outcome::kRestart;
    if (choices == "L") {
      // F10 at the printer check leaves the program; F1 or Esc only gives up the label.
      if (PrintInvoiceCustomerLabel() && common::ResultKey == common::key::kF10) return Outcome::kEnd;
      common::ResultKey = 0;
      continue;
    }
    common::StatusBox(" DISPLAY UNPAID RECORDS - SEARCHING ");
    return Outcome::kNext;
  }
}

// A walk result other than a key (0) or the end of the index (1): ACCREC.NDX is damaged. The box
// says so, and the search ends there instead of passing the damage off as no match.
bool IndexDamaged() {
  if (store::FileStatus == store::kIndexOk || store::FileStatus == store::kKeyNotFound) return false;
  control::ShowDamagedIndex(store::kAccRecFile);
  common::ResultKey = 0;
  return true;
}

// From the typed text to the end of the index or the user's quit. True to start again.
bool Search() {
  ShowSearchScreen();
  store::InvoiceFields.Clear();
  common::StatusBox(" UNPAID: Type Search Characters Or ENTER  ");
  std::string& text = store::InvoiceFields[store::kInvCustNameField];
  common::TextField(text, 30, 6, 19, common::kAnyText, false, 14);
  if (common::ResultKey == common::key::kEsc) common::ResultKey = common::key::kF1;
  if (Leaving() || common::StopKeyWaiting()) return false;

  ShowSearchScreen();
  common::StatusBox(" DISPLAY UNPAID RECORDS - SEARCHING ");
  store::NameKey = UnpaidSearchKey(text);
  store::FileStatus = store::IndexFind(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
  if (IndexDamaged()) return false;
  bool onEntry = store::FileStatus == 0;
  while (true) {
    if (!onEntry) {
      if (common::StopKeyWaiting()) return false;
      store::FileStatus = store::IndexNext(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
      if (IndexDamaged()) return false;
      if (store::FileStatus != 0) {
        common::ErrorBeep();
        common::StatusBox(" END OF FILE - NO 'UNPAID' MATCH ");
        common::WaitAnyKey();
        common::ResultKey = 0;
        return false;
      }
    }
    onEntry = false;
    if (common::StopKeyWaiting()) return false;

    store::LoadInvoiceFields();
    const store::InvoiceRecord& invoice = store::InvoiceBuffer;
    // Header and erased records, and a paid invoice still in the index, are passed over.
    if (store::IsHeaderName(invoice.InvCustName) || store::IsErasedName(invoice.InvCustName) ||
        invoice.InvPaidDate != store::kNoDate) {
      continue;
    }
    control::ShowScreen(1);
    ShowInvoiceScreen();
    common::ShowPrompt(std::string(40, ' '), 22, 0, 31, false);
    common::ShowPrompt("     F5 = Invoice Age    ", 25, 0, 112, false);
    switch (Prompt()) {
      case Outcome::kRestart:
        return true;
      case Outcome::kEnd:
        return false;
      case Outcome::kNext:
        break;
    }
  }
}

}  // namespace

std::string UnpaidSearchKey(const std::string& text) {
  return common::PadRight(common::UpperCase(text.substr(0, 16)), store::kNameKeyLength);
}

void UnpaidSearch() {
  while (Search()) {
  }
}

}  // namespace reports
