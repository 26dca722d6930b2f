// The texts the printed reports build from record fields: amounts from integer cents through a
// numeric picture, counts in the printer's numeric form, page numbers, texts aligned in a column,
// and record texts made safe to send to the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/formats.h"
#include "common/money_text.h"
#include "store/records/field_text.h"

namespace reports {

// Amounts are laid out by the common money texts.
using common::MoneyChars;
using common::MoneyText;

// A number as the printer writes one: the sign place (a blank when not negative), the digits and
// one blank. 101 is " 101 ", -5 is "-5 ".
std::string NumericForm(int64_t value);

// A page text: the word followed by the page number with its sign place ("Page:" and 2 give
// "Page: 2").
std::string PageText(std::string_view word, int64_t page);

// text right-aligned in width characters; a longer text keeps its first width characters.
std::string RightAligned(std::string_view text, size_t width);

// text without its leading and trailing blanks, as a view into it.
inline std::string_view TrimmedView(std::string_view text) { return store::field_text::Trimmed(text); }

// A record text as it goes to the printer: the record files may come from another program, and a
// byte below 32 in a name or an address would reach the printer as a code that changes its mode
// (condensed print, a form feed, Esc sequences). Each such byte is printed as a blank.
std::string PrintableText(std::string_view text);

}  // namespace reports
