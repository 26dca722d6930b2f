// The numbers the main program gives new customers and invoices. Neither is ever a number on file,
// and KV.CNF, whose starting numbers say where the numbers begin, is never written here.
#pragma once

#include <cstdint>
#include <optional>

namespace invoicing {

// The new customer's number: the first number above StartingCustomerNumber that is not in
// CUSTNUMB.NDX. Nothing when every number up to 999999 (the largest the keys hold) is taken.
std::optional<int32_t> NextCustomerNumber();

// The new invoice's number: the next number above StartingInvoiceNumber that is not in INVNUMB.NDX,
// found in a few look-ups however many invoices are on file (KV.CNF's number stays where the
// reconfigure program left it while invoices are added). From the first number above the starting
// number, or above the last number this run gave out: that one when it is free; else steps that
// double while the numbers are taken, then halving back to a taken number followed by a free one.
// Where the numbers on file run on without a gap, that is the first free number after them; a gap
// (the number of an erased invoice) is given out again where the search meets it. Nothing when no
// number up to the largest int32 is free.
std::optional<int32_t> NextInvoiceNumber();

// Forgets the last invoice number given out (start of a run).
void ResetNumberChoice();
// The invoice number just saved: the next choice starts after it.
void InvoiceNumberGiven(int32_t number);

}  // namespace invoicing
