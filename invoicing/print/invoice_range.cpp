#include "invoicing/print/invoice_range.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/print/invoice_print.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"
#include "store/records/record_keys.h"
#include "store/records/record_scan.h"

namespace invoicing {
namespace {

bool GaveUp() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// An invoice of the selection, in the order it is printed.
struct Chosen {
  int32_t date = 0;  // 0 when the selection is by number: the order is the number's alone
  int32_t number = 0;
  int32_t recordNumber = 0;
  friend bool operator<(const Chosen& a, const Chosen& b) {
    return std::tie(a.date, a.number, a.recordNumber) < std::tie(b.date, b.number, b.recordNumber);
  }
};

// The invoices of the selection in their order; error receives the scan's result (0, or the DOS
// error of reading INVOICE.REC).
std::vector<Chosen> ChosenInvoices(const InvoiceSelection& selection, int& error) {
  std::vector<Chosen> chosen;
  const bool byDate = selection.by == InvoiceSelection::By::kDate;
  error = store::ForEachInvoiceRecord(store::kInvoiceFile, [&](int32_t recordNumber, const store::InvoiceRecord& invoice) {
    if (store::IsHeaderName(invoice.InvCustName) || store::IsErasedName(invoice.InvCustName)) return;
    const int32_t value = byDate ? invoice.InvDate : invoice.InvNumber;
    if (value < selection.first || value > selection.last) return;
    chosen.push_back({byDate ? invoice.InvDate : 0, invoice.InvNumber, recordNumber});
  });
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}

// The program-wide record state that printing a run of invoices goes through, put back as it was
// when the run ends.
class KeptRecordState {
 public:
  KeptRecordState()
      : customer_(store::CustomerBuffer),
        customerRecNo_(store::CustomerRecNo),
        invoice_(store::InvoiceBuffer),
        invoiceRecNo_(store::InvoiceRecNo),
        numberKey_(store::NumberKey),
        fileStatus_(store::FileStatus) {}
  KeptRecordState(const KeptRecordState&) = delete;
  KeptRecordState& operator=(const KeptRecordState&) = delete;
  ~KeptRecordState() {
    store::CustomerBuffer = customer_;
    store::CustomerRecNo = customerRecNo_;
    store::InvoiceBuffer = invoice_;
    store::InvoiceRecNo = invoiceRecNo_;
    store::NumberKey = numberKey_;
    store::FileStatus = fileStatus_;
  }

 private:
  store::CustomerRecord customer_;
  int32_t customerRecNo_;
  store::InvoiceRecord invoice_;
  int32_t invoiceRecNo_;
  std::string numberKey_;
  int fileStatus_;
};

// The customer of the invoice in store::InvoiceBuffer, or nullptr when it is not on file.
const store::CustomerRecord* FindCustomer() {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  if (store::FileStatus != 0 || store::IsHeaderName(store::CustomerBuffer.CustLastName) ||
      store::IsErasedName(store::CustomerBuffer.CustLastName)) {
    return nullptr;
  }
  return &store::CustomerBuffer;
}

std::string IsoDate(int32_t key) {
  const std::string digits(store::field_text::Decimal(key).View());
  if (digits.size() != 8) return digits;
  return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
}

// The column of a field whose place is the last width characters of a status box's text.
int FieldColumn(std::string_view text, int width) {
  const int length = static_cast<int>(text.size()) + 2;
  return std::max(common::CentredOffset(80, length), 1) + 1 + static_cast<int>(text.size()) - width;
}

// One number of the selection; nothing typed gives the fallback. False when the user leaves.
bool AskNumber(std::string_view prompt, int32_t fallback, int32_t& number) {
  common::StatusBox(prompt);
  std::string text;
  common::TextField(text, 6, 20, FieldColumn(prompt, 6), common::kDigits, false, 14);
  if (common::ResultKey == common::key::kEsc || common::ResultKey == common::key::kMenuEsc) {
    common::ResultKey = common::key::kF1;
  }
  if (GaveUp()) return false;
  number = common::Trim(text).empty() ? fallback : static_cast<int32_t>(common::Value(text));
  return true;
}

// One date of the selection, asked again while the date typed is refused; nothing typed gives the
// fallback. False when the user leaves.
bool AskDate(std::string_view prompt, int32_t fallback, int32_t& key) {
  int error = 1;
  std::string text;
  while (error == 1) {
    common::StatusBox(prompt);
    text.clear();
    common::DateField(text, 20, FieldColumn(prompt, 9), 14, error);
    if (GaveUp()) return false;
  }
  key = common::Trim(text).empty() ? fallback : common::DateKey(text);
  return true;
}

bool AskSelection(InvoiceSelection& selection) {
  common::ErrorBeep();
  common::StatusBox(" PRINT INVOICES BY NUMBER OR BY DATE? (N/D): ");
  std::string choice;
  do {
    choice = "ND";
    common::ReadMenuKey(choice);
    if (common::ResultKey == common::key::kMenuEsc) common::ResultKey = common::key::kF1;
    if (GaveUp()) return false;
  } while (common::ResultKey != 0);  // another special key: the question stays
  // The last left empty is the first: one invoice, or one day (the reversed range it would give
  // otherwise printed every invoice up to the first).
  if (choice == "N") {
    selection.by = InvoiceSelection::By::kNumber;
    return AskNumber(" PRINT INVOICES: Enter FIRST Invoice #:       ", 0, selection.first) &&
           AskNumber(" PRINT INVOICES: Enter LAST Invoice #:        ", selection.first, selection.last);
  }
  selection.by = InvoiceSelection::By::kDate;
  return AskDate(" PRINT INVOICES: Enter FIRST Date:          ", store::kNoDate, selection.first) &&
         AskDate(" PRINT INVOICES: Enter LAST Date:           ", selection.first, selection.last);
}

}  // namespace

std::string SelectionTitle(const InvoiceSelection& selection) {
  if (selection.by == InvoiceSelection::By::kNumber) {
    return "Invoices " + std::string(store::field_text::Decimal(selection.first).View()) + "-" +
           std::string(store::field_text::Decimal(selection.last).View());
  }
  if (selection.first == selection.last) return "Invoices " + IsoDate(selection.first);
  return "Invoices " + IsoDate(selection.first) + " to " + IsoDate(selection.last);
}

RangePrintout PrintInvoiceRange(const InvoiceSelection& selection, const common::SettingsTable& settings) {
  RangePrintout printout;
  const std::vector<Chosen> chosen = ChosenInvoices(selection, printout.readError);
  // A file that could not be read whole prints nothing: a day's mail is not sent short.
  if (printout.readError != 0 || chosen.empty()) return printout;
  const KeptRecordState kept;
  InvoicePrintJob job(SelectionTitle(selection));
  for (const Chosen& invoice : chosen) {
    if (common::StopKeyWaiting()) {
      printout.stopped = true;
      break;
    }
    store::InvoiceRecNo = invoice.recordNumber;
    store::ReadInvoiceRecord();
    const store::InvoiceRecord record = store::InvoiceBuffer;
    if (!job.Print(record, FindCustomer(), settings)) {
      printout.stopped = true;
      break;
    }
    ++printout.invoices;
  }
  printout.delivered = job.End();
  return printout;
}

void PrintInvoicesDialogue(const common::SettingsTable& settings) {
  InvoiceSelection selection;
  if (!AskSelection(selection)) return;
  if (selection.first > selection.last) std::swap(selection.first, selection.last);
  common::StatusBox(" PRINTING INVOICES ");
  common::ShowCursor(false);
  const RangePrintout printout = PrintInvoiceRange(selection, settings);
  if (!printout.delivered) {
    common::ErrorBeep();
    common::StatusBox(" THE PRINTER DID NOT TAKE THE INVOICES ");
  } else if (printout.stopped) {
    return;
  } else if (printout.readError != 0) {
    common::ErrorBeep();
    common::StatusBox(" INVOICE FILE CANNOT BE READ: ERROR" + common::NumberText(printout.readError) + " ");
  } else if (printout.invoices == 0) {
    common::ErrorBeep();
    common::StatusBox(" NO INVOICES IN THAT RANGE ");
  } else {
    common::ChimeBeep();
    common::StatusBox(" INVOICES PRINTED:" + common::NumberText(printout.invoices) + " ");
  }
  common::WaitAnyKey();
  common::ResultKey = 0;
}

}  // namespace invoicing
