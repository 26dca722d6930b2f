// The main program's invoice file: N writes a new invoice, F finds one by number (an unpaid one
// can be corrected, a paid one is shown), P records a payment (or takes one back), D erases
// (voids) one.
#pragma once

#include "invoicing/data_changes.h"

namespace invoicing {

// The invoice file's menu until F1 (common::ResultKey -59) or F10 (-68).
void InvoiceFile();

// The invoice on the screen as it is on file now: shown after it is found or saved. The one place
// where the invoice at hand is known, for what is done with a shown invoice.
void InvoiceAtHand(const InvoiceOnFile& invoice);

}  // namespace invoicing
