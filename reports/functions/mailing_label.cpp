#include "reports/functions/mailing_label.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/invoice_screen.h"
#include "reports/functions/printed_line.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

bool Abandoned() { return common::ResultKey == -59 || common::ResultKey == -68; }

}  // namespace

std::array<std::string, 5> LabelLines(const store::CustomerRecord& customer, std::string_view invoiceName) {
  using common::Trim;
  std::array<std::string, 5> lines;
  const std::string first = Trim(customer.CustFirstName);
  const std::string last = Trim(customer.CustLastName);
  lines[0] = first.empty() ? last : first + " " + last;
  if (lines[0].empty()) {
    lines[0] = Trim(invoiceName);
    lines[1] = "Address NOT In Customer File";
    return lines;
  }
  const std::string state = Trim(customer.CustState);
  const std::string city = state.empty() ? Trim(customer.CustCity) + " " + Trim(customer.CustZip)
                                         : Trim(customer.CustCity) + ", " + state + " " + Trim(customer.CustZip);
  std::array<std::string, 4> rest = {common::RightTrim(customer.CustAddress1), common::RightTrim(customer.CustAddress2),
                                     city, Trim(customer.CustAddress3)};
  size_t line = 1;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i == 0 && Trim(rest[0]).empty()) continue;  // no first address line: the others move up
    lines[line++] = rest[i];
  }
  return lines;
}

bool PrintLabel() {
  common::WaitPrinter();
  if (Abandoned()) return true;
  const std::array<std::string, 5> lines = LabelLines(store::CustomerBuffer, store::InvoiceBuffer.InvCustName);
  common::WaitPrinter();
  if (Abandoned()) return true;

  const int column = common::AddressTabColumn(control::AddressTabPosition);
  PrintedLine label;
  for (const std::string& line : lines) label.Tab(column) << line << common::kLineEnd;
  label.Tab(column) << common::kTenPitch << common::kCancelCondensed;
  label.End();
  return false;
}

bool PrintInvoiceCustomerLabel() {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  ShowCustomerPanel();
  common::StatusBox(" PRINTING MAILING LABEL ");
  const bool abandoned = PrintLabel();
  common::EndPrintJob();
  store::NumberKey.assign(store::kNumberKeyLength, '\0');
  store::CustomerRecNo = 0;
  return abandoned;
}

}  // namespace reports
