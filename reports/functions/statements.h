// Customer statements of account: the statements menu and its three runs.
//
//   I  a statement for any single invoice, found by its number
//   R  statements for every customer with unpaid invoices, one after another in ACCREC.NDX
//   S  the unpaid statement of one customer, chosen by the beginning of the name
//
// A statement is the report heading (letterhead, the customer's address block, the date line and
// the column line), up to 22 invoice lines a page and the footer with the total amount due (the
// unpaid invoices' totals, added up in 64-bit cents).
#pragma once

namespace reports {

// Until F1 (common::ResultKey kF1, back to the print menu) or F10 (kF10).
void StatementsMenu();

}  // namespace reports
