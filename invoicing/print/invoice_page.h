// The page of one printed invoice, laid out from the invoice record, its customer and KV.CNF.
//
// From the top of the page (66 lines; nothing passes column 80 at 10 characters per inch):
//   the letterhead titled "INVOICE" (13 lines), or on pre-printed stationery InvoiceStartLine
//     empty lines (common/printed_heading.h)
//   the address block as a mailing label from AddressTabPosition (6 lines): the customer's, or
//     InvCustName and "Address NOT In Customer File" when the customer is not on file
//   "INVOICE #:", "DATE:" and "CUSTOMER #:" on one line, "Emp#:" and "REFERENCE:" on the next
//   a rule, the column names, a rule
//   the ten item lines: quantity (a fractional-quantity code as its decimal), description, unit
//     price and line total; an empty item is an empty line
//   a rule, then the sales of each category that has any (SalesCategoryName) on the left, and on
//     the right the subtotal, the tax named by TaxFieldName (no tax line when it is blank) and the
//     total
//   an empty line, "TERMS:" and the payment terms TermsAndConditions(InvTerms), and "PAID:" with
//     the paid date for a paid invoice; an empty line
//   the five comment lines, each centred when CenterCommentLines is "YES"
//   empty lines down to the footer, which stands at the same place on every invoice
//   the six PageFooterLines, centred
//   InvoiceLastLine exactly as held, the last printed line; then a form feed
// Money is printed from the integer cents; a byte below 32 in a record text or a setting is
// printed as a blank.
#pragma once

#include <string>

#include "common/printed_heading.h"
#include "common/settings.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace invoicing {

// The letterhead's settings in the table (the texts stay the table's).
common::HeadingStyle InvoiceHeadingStyle(const common::SettingsTable& settings);

// What follows the letterhead on the page, from the address block to the form feed, starting at
// the beginning of a printed line. customer is nullptr when the invoice's customer is not on file.
std::string InvoiceBodyText(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
                            const common::SettingsTable& settings);

// The printed lines of the page below the letterhead, the form feed's line included.
inline constexpr int kInvoiceBodyLines = 49;

}  // namespace invoicing
