// The texts of quantities and amounts in the packing-list editor and on the printed list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "packing/packing_files.h"

namespace packing {

// The cells of a quantity on the editor's page and in its field.
constexpr size_t kQuantityWidth = 5;

// A quantity's shortest decimal text in plain notation, never with an exponent, and without a
// leading zero below 1 (".5", "2.25", "12", "10000000", ".00001").
std::string QuantityText(float quantity);
// text cut one character after its first "." ("2.25" gives "2.2"); a text without "." stays.
std::string CutAfterFirstDecimal(const std::string& text);
// The quantity as the editor keeps it, shown on the page and printed: its text cut one character
// after the "." ("2.2", ".0" for 0.00001, "10000000").
std::string ShownQuantity(float quantity);

// The value of an amount typed into a quantity or price field: blanks around it, digits with
// grouping commas where a user puts them ("1,234", "12,345.5"), an optional "." with decimals, and
// with dollarAllowed one leading "$" ("$5", "$1,234.50"). An empty text is 0. Nothing for any other
// text ("1,2", "5x", "1.2.3", "-3"), which the field refuses rather than read as another amount.
std::optional<double> AmountValue(std::string_view text, bool dollarAllowed);

// Turns an amount text into the decimal digits of its cents, in place: "12.5" gives "1250",
// "7" gives "700", "   37.02" gives "   3702"; beyond two decimals the third and fourth decide the
// rounding ("1.005" gives "101").
void PriceTextToCents(std::string& text);

// The sum of the list's line totals as "##,###,###.##" without its leading blanks ("2,850.92"),
// summed in 64 bits: 675 totals of up to 999,999.99 do not fit 32.
std::string ListTotalText(const PackingTable& list);

}  // namespace packing
