// The invoice screen (screen image 1) and the customer card (screen image 6): how the reports show
// the invoice or customer at hand. These routines only show; they never change a record on file.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace reports {

// The invoice in store::InvoiceFields on the invoice screen, which the caller has shown
// (control::ShowScreen(1)): numbers, name, dates, reference, the category amounts that are not 0,
// sub total, tax rate and tax, the total (always) and the terms line. The paid-date place of an
// unpaid invoice shows the date format in dim grey.
void ShowInvoiceScreen();

// The same invoice straight from its record, without its texts: what ShowInvoiceScreen shows
// after store::BuildInvoiceFields of the record. For a report that shows invoice after invoice.
void ShowInvoiceRecord(const store::InvoiceRecord& invoice);

// The value of an InvoiceFields text, exactly as common::Value reads it. The texts of an invoice
// are mostly plain decimals ("0", "123.45", "-5"); those of up to 15 digits are worked out without
// the C library's reading of a real, which the invoice screen would otherwise do 20 times for
// every invoice a ledger prints.
double FieldValue(std::string_view text);

// A plain decimal text of at most two places and 12 digits ("0", "123.45", "-5", ".5") as cents,
// whose value is exactly the value FieldValue reads; false for any other text (then cents is
// left as it was). Such an amount is laid out with MoneyText as FormatNumber lays its value out.
bool FieldCents(std::string_view text, int64_t& cents);

// The customer block of the invoice screen (rows 4 to 10) from store::CustomerBuffer as
// store::FindCustomerByNumber left it. A customer that is not on file (FileStatus not 0) is shown
// with the invoice's own name and "(Address NOT In Customer File)", which CustomerBuffer then holds
// (so that a label printed next carries them too).
void ShowCustomerPanel();

// The customer in store::CustomerFields on the customer card, which the caller has shown
// (control::ShowScreen(6)).
void ShowCustomerCard();
// The same customer straight from its record, without its texts: what ShowCustomerCard shows after
// store::BuildCustomerFields of the record (and with the record in store::CustomerBuffer). For a
// report that shows customer after customer.
void ShowCustomerRecordCard(const store::CustomerRecord& customer);

}  // namespace reports
