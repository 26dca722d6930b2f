// The income (invoice) ledgers: the ledgers menu (screen image 10) and the five printed invoice
// lists, one line per invoice with its amounts and a totals line at the end.
//
//   key  title                                  index walked          invoices printed
//   1    " INVOICE LIST - ALL INVOICES "         INVNAME.NDX           InvDate in the date range
//   2    " INVOICE LIST FOR EMPLOYEE #" n " "    INVNAME.NDX           that InvEmployee, in the range
//   3    " INVOICE LIST - ONE CUSTOMER "         INVNAME.NDX from the  that InvCustNumber, in the
//                                                customer's name       range
//   4    " ACCOUNTS RECEIVABLE INVOICE LIST "    ACCREC.NDX            unpaid, with their age in days
//   5    " PAYMENTS RECEIVED - PAID INVOICES "   INVNAME.NDX           paid, InvPaidDate in the range
//
// A page holds a heading and 53 invoice lines. Amounts are added up in 64-bit cents.
#pragma once

namespace reports {

// The ledgers menu, until F10 (common::ResultKey kF10) or F1 (kF1, back to the print menu).
void LedgerMenu();

// The list of control::ReportMode ("1" to "5"): its selection, then the printout, each printed
// invoice shown on the invoice screen meanwhile. F1 or F10 at a prompt, at the printer check or
// between two invoices end it with common::ResultKey kF1 or kF10 (a list stopped so gets no totals).
void PrintInvoiceList();

}  // namespace reports
