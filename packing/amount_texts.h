// The texts of quantities and amounts in the packing-list editor and on the printed list.
#pragma once

#include <string>

#include "packing/packing_files.h"

namespace packing {

// A quantity's shortest decimal text, without a leading zero below 1 (".5", "2.25", "12").
std::string QuantityText(float quantity);
// text cut one character after its first "." ("2.25" gives "2.2"); a text without "." stays.
std::string CutAfterFirstDecimal(const std::string& text);

// Turns an amount text into the decimal digits of its cents, in place: "12.5" gives "1250",
// "7" gives "700", "   37.02" gives "   3702"; beyond two decimals the third and fourth decide the
// rounding ("1.005" gives "101").
void PriceTextToCents(std::string& text);

// The sum of the list's line totals as "##,###,###.##" without its leading blanks ("2,850.92"),
// summed in 64 bits: 675 totals of up to 999,999.99 do not fit 32.
std::string ListTotalText(const PackingTable& list);

}  // namespace packing
