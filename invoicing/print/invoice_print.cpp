/*
 * Sends invoices to the printer as one job: the title when the job is made, a letterhead and a
 * body for each copy, then the end of the job. A piece the printer refuses is remembered in
 * delivered_ and reported by End, while giving up is reported by Print, so a caller has to look at
 * both results.
 */
#include "invoicing/print/invoice_print.h"

#include <cctype>

#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printed_heading.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "invoicing/print/invoice_page.h"
#include "store/records/field_text.h"

namespace invoicing {
namespace {

bool GaveUp() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

}  // namespace

// An invoice goes to the printer in a few pieces (a letterhead and a page a copy), so nothing is
// held back: each piece says whether the printer took it.
InvoicePrintJob::InvoicePrintJob(std::string_view title) { delivered_ = common::PrintJobTitle(title); }

InvoicePrintJob::~InvoicePrintJob() {
  // Keeps a job that was ended explicitly from being ended a second time.
  if (!ended_) End();
}

bool InvoicePrintJob::End() {
  ended_ = true;
  // EndPrintJob stands first so that it runs even after a refused piece; a false delivered_ in
  // front would skip it.
  return common::EndPrintJob() && delivered_;
}

bool InvoicePrintJob::Print(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
                            const common::SettingsTable& settings) {
  const int copies = common::InvoiceCopiesCount(settings[common::setting::InvoiceCopies]);
  const common::HeadingStyle style = InvoiceHeadingStyle(settings);
  const std::string body = InvoiceBodyText(invoice, customer, settings);
  for (int copy = 1; copy <= copies; ++copy) {
    common::WaitPrinter();
    // Giving up before the second copy leaves the first in the job, and delivered_ is not touched.
    if (GaveUp()) return false;
    // Named with the first copy only, so that all copies belong to one document.
    if (copy == 1 && !common::PrintDocument(InvoiceDocumentName(invoice))) delivered_ = false;
    if (!common::PrintLetterhead(style, "INVOICE")) delivered_ = false;
    if (!common::LPrint(body)) delivered_ = false;
  }
  return true;
}

PrintOutcome PrintInvoice(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
                          const common::SettingsTable& settings) {
  InvoicePrintJob job("Invoice " + std::string(store::field_text::Decimal(invoice.InvNumber).View()));
  const bool printed = job.Print(invoice, customer, settings);
  // Checked before printed, so a job that was both given up and refused counts as not delivered.
  if (!job.End()) return PrintOutcome::kNotDelivered;
  return printed ? PrintOutcome::kPrinted : PrintOutcome::kGaveUp;
}

std::string InvoiceDocumentName(const store::InvoiceRecord& invoice) {
  std::string name = "invoice-";
  name.append(store::field_text::Decimal(invoice.InvNumber).View());
  const std::string_view billed = store::field_text::Trimmed(invoice.InvCustName);
  std::string word;
  for (char c : billed) {
    // The word ends at the first other character: "O'NEIL" gives "O", and a name that begins with
    // a symbol adds nothing after the number.
    if (!std::isalnum(static_cast<unsigned char>(c))) break;
    word.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  if (!word.empty()) name.append("-").append(word);
  return name;
}

}  // namespace invoicing
