/*
 * Turns typed texts into the integers of the invoice record and works out its totals without
 * losing cents. Amounts are whole cents and a quantity with decimals is a negative code, which
 * ParseQuantity packs and QuantityOf unpacks, so the two must change together. LineTotal
 * multiplies the unpacked quantity by the price; WorkOutTotals then adds up the line totals
 * already in the items. Sums are kept in 64 bits until FitTotals has checked them against the
 * 32-bit fields.
 */
#include "invoicing/invoice_values.h"

#include <cmath>
#include <cstdlib>

#include "common/console.h"

namespace invoicing {
namespace {

// Indexed by a number of digits: ParseQuantity goes up to 4, and QuantityOf also stays within 4
// because a 16-bit code has at most five digits.
constexpr int64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000};

// Digits of a text, at most 15 of them, as a number.
std::optional<int64_t> Digits(std::string_view digits) {
  // The limit keeps the result below 10^15, so neither the loop nor the later times 100 in
  // ParseCents can overflow. An empty text passes and gives 0, which lets ".25" have no whole
  // part.
  if (digits.size() > 15) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The text without the characters of the set.
std::string Without(std::string text, std::string_view set) {
  text.resize(static_cast<size_t>(common::StripChars(text, set)));
  return text;
}

}  // namespace

bool FitsMoney(int64_t cents) { return cents >= INT32_MIN && cents <= INT32_MAX; }

std::optional<int64_t> ParseCents(std::string_view text) {
  const std::string plain = Without(common::Trim(text), ",");
  if (plain.empty()) return 0;
  const bool negative = plain[0] == '-';
  std::string_view rest(plain);
  if (negative) rest.remove_prefix(1);
  const size_t point = rest.find('.');
  const std::string_view whole = rest.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  // Refuses a lone "-" or ".", which Digits would otherwise read as 0.
  if (whole.empty() && decimals.empty()) return std::nullopt;
  const std::optional<int64_t> units = Digits(whole);
  if (!units || decimals.find('.') != std::string_view::npos) return std::nullopt;
  const std::optional<int64_t> fraction = Digits(decimals);
  if (!fraction) return std::nullopt;
  int64_t cents = *units * 100;
  if (!decimals.empty()) cents += (decimals[0] - '0') * 10;
  if (decimals.size() > 1) cents += decimals[1] - '0';
  // The third decimal alone decides the rounding: "1.995" gives 199, then 200, while "1.9949"
  // stays 199. The sign is put on afterwards, so "-1.995" becomes -200.
  if (decimals.size() > 2 && decimals[2] >= '5') ++cents;
  return negative ? -cents : cents;
}

std::optional<int16_t> ParseQuantity(std::string_view text) {
  std::string typed = common::Trim(text);
  if (!typed.empty() && typed.back() == '.' && typed.find('.') == typed.size() - 1) typed.pop_back();
  const size_t point = typed.find('.');
  if (point == std::string::npos) {
    const std::optional<int64_t> whole = ParseWhole(typed, INT16_MAX);
    if (!whole) return std::nullopt;
    return static_cast<int16_t>(*whole);
  }
  const std::string digits = Without(typed, ".");
  // One point only, and room in the code: "-", the point's place and at most four digits.
  if (digits.size() + 1 != typed.size() || digits.empty() || digits.size() > 4 || point + 1 > 9) return std::nullopt;
  const std::optional<int64_t> value = Digits(digits);
  if (!value) return std::nullopt;
  // The place of the point goes in front of the digits: "2.5" has its point in place 2, so 2 * 100
  // + 25 = 225. Multiplying by the power for the digit count keeps leading zeros: "0.05" gives 2 *
  // 1000 + 5 = 2005.
  const int64_t code = static_cast<int64_t>(point + 1) * kPowers[digits.size()] + *value;
  // The negative side reaches one further than the positive: "27.68" gives 32768 and is kept as
  // -32768, but "27.69" is refused.
  if (code > -static_cast<int64_t>(INT16_MIN)) return std::nullopt;
  return static_cast<int16_t>(-code);
}

std::optional<int64_t> ParseWhole(std::string_view text, int64_t largest) {
  const std::string plain = common::Trim(text);
  const std::optional<int64_t> value = Digits(plain);
  if (!value || *value > largest) return std::nullopt;
  return value;
}

QuantityValue QuantityOf(int16_t code) {
  if (code >= 0) return {code, 1};
  // The code's digits: the place of the point, then the quantity's digits.
  const std::string digits = std::to_string(-static_cast<int32_t>(code));
  const int place = digits[0] - '0';
  const std::string quantity = digits.substr(1);
  // Digits from the point's place on are decimals: for -2005 the place is 2 and the digits are
  // "005", so 3 - 1 = 2 decimals and the quantity is 5 / 100.
  const int decimals = std::max(0, static_cast<int>(quantity.size()) - (place - 1));
  return {quantity.empty() ? 0 : std::stoll(quantity), kPowers[decimals]};
}

int64_t LineTotal(int16_t quantityCode, int64_t priceCents) {
  const QuantityValue quantity = QuantityOf(quantityCode);
  const int64_t product = quantity.count * priceCents;
  const int64_t half = quantity.scale / 2;
  if (quantity.scale == 1) return product;
  // Half the scale is added to the size of the product, since integer division cuts towards zero.
  // For code -225 at 199 cents, 25 * 199 = 4975, and (4975 + 5) / 10 = 498.
  return product >= 0 ? (product + half) / quantity.scale : -((-product + half) / quantity.scale);
}

InvoiceTotals WorkOutTotals(const store::InvoiceRecord& invoice, const std::array<bool, 13>& taxable) {
  InvoiceTotals totals;
  for (const store::InvoiceItem& item : invoice.InvItem) {
    // An item whose category is outside 1 to 12 adds nothing, and is missing from the sub total
    // too, which is summed from the categories.
    if (item.ItemCat >= 1 && item.ItemCat <= 12) totals.category[static_cast<size_t>(item.ItemCat)] += item.ItemTotal;
  }
  int64_t taxed = 0;
  for (size_t k = 1; k <= 12; ++k) {
    totals.subtotal += totals.category[k];
    if (taxable[k]) taxed += totals.category[k];
  }
  // The tax as the suite works it out: the taxed amount times the rate of the record, rounded.
  totals.tax = std::llround(static_cast<double>(taxed) * static_cast<double>(invoice.InvTaxRate));
  totals.total = totals.subtotal + totals.tax;
  return totals;
}

std::string FitTotals(const InvoiceTotals& totals, store::InvoiceRecord& invoice) {
  // The checks come before the first write, so a failure leaves the record as it was. The sums
  // need their own checks, because categories that fit one by one can still add up to too much.
  for (int k = 1; k <= 12; ++k) {
    if (!FitsMoney(totals.category[static_cast<size_t>(k)])) return "CATEGORY " + std::to_string(k) + " TOTAL";
  }
  if (!FitsMoney(totals.subtotal)) return "SUB TOTAL";
  if (!FitsMoney(totals.tax)) return "SALES TAX";
  if (!FitsMoney(totals.total)) return "INVOICE TOTAL";
  for (size_t k = 1; k <= 10; ++k) invoice.InvCatTotal[k - 1] = static_cast<int32_t>(totals.category[k]);
  invoice.InvCat11Total = static_cast<int32_t>(totals.category[11]);
  invoice.InvCat12Total = static_cast<int32_t>(totals.category[12]);
  invoice.InvSubtotal = static_cast<int32_t>(totals.subtotal);
  invoice.InvTax = static_cast<int32_t>(totals.tax);
  invoice.InvTotal = static_cast<int32_t>(totals.total);
  return {};
}

}  // namespace invoicing
