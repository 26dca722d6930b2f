// The printed invoice: what the customer receives, printed on LPT1 through the common printer
// layer like every report (so a printer file, a PDF directory or a spooler command all take it).
//
// Each invoice is printed InvoiceCopies times (1 to 9), each copy on a page of its own
// (invoice_page.h), and names a document of its own within the job. Before each copy the printer
// is checked (WaitPrinter): when it is not ready the user may try again or give up (F1, Esc or
// F10); a job given up hands on the pages printed before, which end in whole lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/settings.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace invoicing {

// One print job of invoices, handed on whole when it ends (however it ends).
class InvoicePrintJob {
 public:
  // A job titled title ("Invoice 10431", "Invoices 10431-10460").
  explicit InvoicePrintJob(std::string_view title);
  InvoicePrintJob(const InvoicePrintJob&) = delete;
  InvoicePrintJob& operator=(const InvoicePrintJob&) = delete;
  // Ends the job when End has not.
  ~InvoicePrintJob();

  // Prints every copy of the invoice; customer is nullptr when the invoice's customer is not on
  // file. False when the user gave up at a printer check (common::ResultKey -59 or -68): the job
  // prints nothing more then.
  bool Print(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
             const common::SettingsTable& settings);
  // Ends the job: true when the printer took every byte of it.
  bool End();

 private:
  bool ended_ = false;
  bool delivered_ = true;
};

enum class PrintOutcome {
  kPrinted,
  kGaveUp,        // at a printer check (common::ResultKey -59 or -68); what was printed went on
  kNotDelivered,  // the printer did not take the job (a printer file that cannot be written)
};

// The invoice alone as one job titled "Invoice N".
PrintOutcome PrintInvoice(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
                          const common::SettingsTable& settings);

// The name of the document of one invoice within a job: "invoice-", the number and the billed
// name's first word in letters and digits ("invoice-10431-SMITH").
std::string InvoiceDocumentName(const store::InvoiceRecord& invoice);

}  // namespace invoicing
