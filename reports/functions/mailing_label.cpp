/*
 * Builds the mailing label of the customer in store::CustomerBuffer and sends it to the printer.
 * PrintInvoiceCustomerLabel fills that buffer from the invoice at hand and then calls PrintLabel;
 * other callers fill the buffer themselves and call PrintLabel directly. LabelLines joins the
 * pieces of the same five lines into plain strings and prints nothing.
 */
#include "reports/functions/mailing_label.h"

#include <cstddef>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printed_label.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/invoice_screen.h"
#include "store/records/customer_label.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// The label column of the setting AddressTabPosition, read again only when the setting changes.
int LabelColumn() {
  static std::string setting;
  // Worked out from the still empty setting, so the pair already matches if AddressTabPosition is
  // empty on the first call.
  static int column = common::AddressTabColumn(setting);
  if (setting != control::AddressTabPosition) {
    setting = control::AddressTabPosition;
    column = common::AddressTabColumn(setting);
  }
  return column;
}

}  // namespace

std::array<std::string, 5> LabelLines(const store::CustomerRecord& customer, std::string_view invoiceName) {
  std::array<std::string, 5> texts;
  const common::LabelLines lines = store::CustomerLabelLines(customer, invoiceName, false);
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t k = 0; k < lines[i].count; ++k) texts[i].append(lines[i].pieces[k]);
  }
  return texts;
}

bool PrintLabel() {
  common::WaitPrinter();
  if (Abandoned()) return true;
  const common::LabelLines lines =
      store::CustomerLabelLines(store::CustomerBuffer, store::InvoiceBuffer.InvCustName, true);
  common::WaitPrinter();
  if (Abandoned()) return true;
  common::LPrint(common::LabelText(lines, LabelColumn(), common::LColumn()));
  return false;
}

bool PrintInvoiceCustomerLabel() {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  // Must come before PrintLabel: for a customer not on file it puts the invoice's name and the
  // address notice into CustomerBuffer.
  ShowCustomerPanel();
  common::StatusBox(" PRINTING MAILING LABEL ");
  common::PrintJobTitle("Mailing label");
  // Kept in a variable so that the job is ended and the keys are cleared even when the user gave
  // up.
  const bool abandoned = PrintLabel();
  common::EndPrintJob();
  store::NumberKey.assign(store::kNumberKeyLength, '\0');
  store::CustomerRecNo = 0;
  return abandoned;
}

}  // namespace reports
