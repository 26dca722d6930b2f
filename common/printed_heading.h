// The top of a printed page: the letterhead on blank paper, or the space left at the top of
// pre-printed stationery. The reports' heading and the printed invoice begin with it.
//
// With UseLetterhead other than "NO" (trailing blanks ignored) the letterhead:
//   79 x HorizontalLineChar
//   39 x LeftFillerChar + 40 x RightFillerChar
//   the title at column 29, or with DoubleWideHeadings "YES" Esc 14 and the title at column 10
//   byte 18, 39 x RightFillerChar + 40 x LeftFillerChar
//   79 x HorizontalLineChar, an empty line, the six page-header lines each from column
//   (79 - its length) / 2 rounded, an empty line
// Otherwise Esc "P" and byte 18 without a line end, then InvoiceStartLine empty lines.
#pragma once

#include <array>
#include <string_view>

namespace common {

// The settings the top of a page is made of, as KV.CNF holds them; the texts stay the caller's.
struct HeadingStyle {
  std::string_view horizontalLineChar;
  std::string_view leftFillerChar;
  std::string_view rightFillerChar;
  std::string_view doubleWideHeadings;
  std::string_view useLetterhead;
  std::string_view invoiceStartLine;
  std::array<std::string_view, 6> headerLines;  // PageHeaderLine 1-6
};

// Prints the letterhead titled title, or the space of pre-printed stationery, from where the
// printed line stands. The printer is not checked here: the caller has waited for it. False when
// the printer did not take it (LPrint).
bool PrintLetterhead(const HeadingStyle& style, std::string_view title);

}  // namespace common
