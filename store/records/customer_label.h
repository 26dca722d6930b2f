// A customer's address as the five lines of a mailing label (common/printed_label.h):
//
//   line  contents
//   1     CustFirstName, a blank when it is not empty, CustLastName (both trimmed)
//   2     CustAddress1
//   3     CustAddress2
//   4     CustCity + ", " + CustState + " " + CustZip; without a state CustCity + " " + CustZip
//   5     CustAddress3
//
// Without CustAddress1 the lines 3 to 5 move up one place and line 5 stays empty. Without a
// customer (no name at all) line 1 is the invoice's InvCustName, line 2 "Address NOT In Customer
// File" and lines 3 to 5 are empty.
#pragma once

#include <string_view>

#include "common/printed_label.h"
#include "store/records/customer_record.h"

namespace store {

// The label's lines as pieces of customer (and of invoiceName), which must outlive them. For a
// printed label (printed true) the trimming takes the bytes below 32 for blanks too, as they are
// printed as blanks.
common::LabelLines CustomerLabelLines(const CustomerRecord& customer, std::string_view invoiceName, bool printed);

}  // namespace store
