// The mailing label: a customer's address as five printed lines and one control line, each from
// the column AddressTabPosition. It is printed for one customer by the unpaid search and at the top
// of statements.
//
//   line  contents
//   1     CustFirstName, a blank when it is not empty, CustLastName (both trimmed)
//   2     CustAddress1
//   3     CustAddress2
//   4     CustCity + ", " + CustState + " " + CustZip; without a state CustCity + " " + CustZip
//   5     CustAddress3
//   6     Esc "P" (10 characters per inch) and byte 18 (condensed off)
//
// Without CustAddress1 the lines 3 to 5 move up one place and line 5 stays empty. Without a
// customer (no name at all) line 1 is the invoice's InvCustName, line 2 "Address NOT In Customer
// File" and lines 3 to 5 are empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "store/records/customer_record.h"

namespace reports {

// The five text lines of a customer's label, as stored; invoiceName stands in when there is no
// customer.
std::array<std::string, 5> LabelLines(const store::CustomerRecord& customer, std::string_view invoiceName);

// Prints the label of store::CustomerBuffer (with InvCustName of store::InvoiceBuffer standing in).
// The record files may come from another program: a byte below 32 in the label's texts is printed
// as a blank (and trimmed as one), never as a code that changes the printer's mode.
// The printer is checked before the lines are built and again before they are printed; F1, Esc or
// F10 at either check prints nothing and returns true (common::ResultKey kF1 or kF10).
bool PrintLabel();

// The label of the customer of the invoice in store::InvoiceBuffer: the customer is looked up by
// number and shown in the customer block of the invoice screen, then the label is printed. The
// number key and the customer record number are cleared afterwards.
bool PrintInvoiceCustomerLabel();

}  // namespace reports
