// Re-billing: the invoices of a range of dates, in INVNAME.NDX order (customer name, number, date),
// each offered on the invoice screen with "RE-BILL This Customer This Amount AGAIN? (Y/N):"; each
// "Y" saves a copy with the next free invoice number, today's date and no paid date.
#pragma once

#include <string>

namespace billing {

// The INVNAME.NDX key of the invoice the walk stands on.
extern std::string ScanKey;

// The dates of a re-billed invoice, from the system date in the date format: the invoice date and
// the paid date that means unpaid ("01/01/50", or "50/01/01" for "YY/MM/DD"). False for a date
// format that is none of the three (the texts are then left as they were).
bool NewInvoiceDates(std::string& invoiceDate, std::string& paidDate);

// The rebill function. Returns with common::ResultKey kF1 (F1 or Esc), kF10 (F10), or another key,
// after which the dispatch runs it again.
void RebillInvoices();

}  // namespace billing
