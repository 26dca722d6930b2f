// The values of an invoice as the invoice form takes them: the typed texts of an amount, a
// quantity and a whole number read into the record's fields, and the totals worked out from the
// line items, each checked against what its field can hold.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/records/invoice_record.h"

namespace invoicing {

// An amount typed with an optional "-", digits, commas and a decimal point ("1,234.5", ".25",
// "-3") as cents; a third decimal of 5 or more rounds away from zero. Blanks around it are
// allowed; an empty text is 0. Nothing for any other text.
std::optional<int64_t> ParseCents(std::string_view text);

// A quantity typed as digits with at most one decimal point, in the record's quantity code: a
// whole quantity as it is ("12"), one with decimals as "-", the position of its point and its
// digits ("2.5" is -225, ".5" is -15, "1.234" is -21234); a point at the end is dropped. Empty is
// 0. Nothing when the text is no such quantity or its code does not fit the 16-bit field (a whole
// quantity above 32767, "123.45").
std::optional<int16_t> ParseQuantity(std::string_view text);

// A whole number of digits only (blanks around it allowed; empty is 0), up to largest. Nothing
// for any other text or a larger number.
std::optional<int64_t> ParseWhole(std::string_view text, int64_t largest);

// The quantity of a quantity code as a count and its power of ten: 12 is 12 / 1, -225 is 25 / 10.
struct QuantityValue {
  int64_t count = 0;
  int64_t scale = 1;
};
QuantityValue QuantityOf(int16_t code);

// The line total of a quantity at a unit price, in cents, rounded half away from zero.
int64_t LineTotal(int16_t quantityCode, int64_t priceCents);

// The totals of an invoice worked out from its ten line items (each ItemTotal already set): the
// category amounts (categories 1 to 10, 11 and 12), the sub total, the tax on the taxable
// categories at the invoice's InvTaxRate, and the total. Wide enough for any items; FitTotals
// says whether they fit the record.
struct InvoiceTotals {
  std::array<int64_t, 13> category{};  // category[k] for k = 1 to 12
  int64_t subtotal = 0;
  int64_t tax = 0;
  int64_t total = 0;
};
InvoiceTotals WorkOutTotals(const store::InvoiceRecord& invoice, const std::array<bool, 13>& taxable);

// Writes the totals into the record's fields. Empty when they fit; otherwise the name of the
// first total that does not fit ("CATEGORY 3 TOTAL", "SUB TOTAL", "SALES TAX", "INVOICE TOTAL"),
// and the record is not to be written.
std::string FitTotals(const InvoiceTotals& totals, store::InvoiceRecord& invoice);

// True when cents fit a money field of the record (-21,474,836.48 to 21,474,836.47).
bool FitsMoney(int64_t cents);

}  // namespace invoicing
