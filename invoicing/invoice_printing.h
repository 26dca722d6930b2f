// The printed invoice in the invoice file (invoicing/print/): F5 prints the invoice shown, a new
// invoice just saved is offered for printing, and the invoices of a range go in one print job.
#pragma once

#include <string_view>

#include "store/records/invoice_record.h"

namespace invoicing {

// Prints the invoice as it is on file, with its customer when the customer is on file, in
// InvoiceCopies copies; a box says so while it prints, and a notice when the printer did not take
// it. Giving up at a printer check ends the printing only: common::ResultKey is 0 afterwards.
void PrintInvoiceOnFile(const store::InvoiceRecord& invoice);

// After a new invoice is saved: "PRINT THIS INVOICE? (Y/N)"; Y prints it.
void OfferToPrint(const store::InvoiceRecord& invoice);

// A notice under an invoice shown but not edited, with "F5 = PRINT" after it, until a key: F5 prints
// the invoice, any other key goes on (F10 left in common::ResultKey).
void ShownInvoiceNote(const store::InvoiceRecord& invoice, std::string_view note);

// The invoice file's selection of a range of invoices, by number or by date, printed in one job.
void PrintInvoiceRangeFromMenu();

}  // namespace invoicing
