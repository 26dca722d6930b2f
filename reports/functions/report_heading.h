// The standard heading of the printed reports: the letterhead (or the space left for pre-printed
// stationery), then, for every report but the income summary, the customer's address block and two
// lines of the report's own between rules.
#pragma once

#include <string_view>

namespace reports {

// Prints the heading of a report titled title. Waits for the printer first.
//
// With UseLetterhead other than "NO" (trailing blanks ignored) the letterhead comes first:
//   79 x HorizontalLineChar
//   39 x LeftFillerChar + 40 x RightFillerChar
//   the title at column 29, or with DoubleWideHeadings "YES" Esc 14 and the title at column 10
//   byte 18, 39 x RightFillerChar + 40 x LeftFillerChar
//   79 x HorizontalLineChar, an empty line, the six page-header lines each from column
//   (79 - its length) / 2 rounded, an empty line
// Otherwise Esc "P" and byte 18 without a line end, then InvoiceStartLine empty lines.
//
// While control::ReportMode is "SalesSheet" the heading ends there. Otherwise the address block of
// the customer in store::CustomerBuffer follows (PrintLabel), then line2, 79 x HorizontalLineChar,
// line3, 79 x HorizontalLineChar.
//
// True when the user gave up printing at a printer check (F1, Esc or F10; common::ResultKey kF1 or
// kF10): nothing more is printed then. A part of the heading that the printer does not take sends
// it to the printer check again.
bool PrintHeading(std::string_view title, std::string_view line2, std::string_view line3);

}  // namespace reports
