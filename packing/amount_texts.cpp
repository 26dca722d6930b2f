/*
 * Converts quantities, typed amounts and totals between numbers and text, sharing no state between
 * calls. Quantities are cut and prices rounded on their decimal digits, so that binary fractions
 * do not disturb the result. ShownQuantity chains QuantityText and CutAfterFirstDecimal.
 */
#include "packing/amount_texts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/console.h"
#include "common/formats.h"

namespace packing {

std::string QuantityText(float quantity) {
  // The shortest digits that give the quantity back, with their exponent ("1e+07", "2.25e+00"),
  // written out in plain notation.
  std::array<char, 32> buffer{};
  // The shortest scientific form of a float takes at most 15 characters, so the 32 bytes suffice
  // and the error code is not looked at.
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), quantity, std::chars_format::scientific);
  std::string_view shortest(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
  size_t e = shortest.find('e');
  if (e == std::string_view::npos) return std::string(shortest);  // "inf", "nan"
  std::string text;
  std::string_view mantissa = shortest.substr(0, e);
  if (mantissa.starts_with('-')) {
    text = "-";
    mantissa.remove_prefix(1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so a "+" has to be stepped over or the exponent
  // would stay 0.
  std::from_chars(shortest.data() + e + 1 + (shortest[e + 1] == '+' ? 1 : 0), shortest.data() + shortest.size(), exponent);
  // The point stands after exponent + 1 digits: zeros fill up to it on either side.
  int point = exponent + 1;
  // 0.00001 arrives as "1e-05": point is -4, so four zeros go before the digit, giving ".00001".
  if (point <= 0) {
    text += "." + std::string(static_cast<size_t>(-point), '0') + digits;  // no leading zero below 1
  } else if (point >= static_cast<int>(digits.size())) {
    // 1e+07 has one digit and point 8, so seven zeros follow it; 12 has two digits and point 2, so
    // none do.
    text += digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    text += digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
  }
  return text;
}

std::string CutAfterFirstDecimal(const std::string& text) {
  size_t point = text.find('.');
  if (point == std::string::npos || point + 2 >= text.size()) return text;
  return text.substr(0, point + 2);
}

std::string ShownQuantity(float quantity) { return CutAfterFirstDecimal(QuantityText(quantity)); }

std::optional<double> AmountValue(std::string_view text, bool dollarAllowed) {
  const std::string trimmed = common::Trim(text);
  // rest is a view into trimmed, which must therefore stay alive and unchanged until the end.
  std::string_view rest = trimmed;
  // Only a blank text counts as zero; a lone "$" gets past this test and is refused below for
  // having no digits.
  if (rest.empty()) return 0.0;
  if (dollarAllowed && rest.front() == '$') rest.remove_prefix(1);

  // The whole part: digits, or groups of three digits after the first one to three.
  std::string plain;
  size_t group = 0;       // digits since the start or the last comma
  bool grouped = false;   // a comma was seen
  size_t at = 0;
  for (; at < rest.size() && rest[at] != '.'; ++at) {
    char c = rest[at];
    if (c >= '0' && c <= '9') {
      plain += c;
      ++group;
      if (grouped && group > 3) return std::nullopt;
    } else if (c == ',') {
      // A comma needs one to three digits before it if it is the first, exactly three otherwise:
      // "1234,567" and "1,,234" are refused.
      if (group == 0 || (grouped ? group != 3 : group > 3)) return std::nullopt;
      grouped = true;
      group = 0;
    } else {
      return std::nullopt;
    }
  }
  // The last group has no comma after it to trigger the check, so "12,34" is caught here.
  if (grouped && group != 3) return std::nullopt;
  bool digits = !plain.empty();
  if (at < rest.size()) {
    plain += '.';
    for (++at; at < rest.size(); ++at) {
      if (rest[at] < '0' || rest[at] > '9') return std::nullopt;
      plain += rest[at];
      digits = true;
    }
  }
  // Refuses "." alone, while ".5" and "5." pass.
  if (!digits) return std::nullopt;
  return common::Value(plain);
}

void PriceTextToCents(std::string& text) {
  size_t n = text.size();
  size_t point = text.find('.');
  size_t p = point == std::string::npos ? 0 : point + 1;  // counted from 1; 0 = none
  bool carry = false;
  if (p == 0) {
    text += ".00";
  } else if (p == n) {
    text += "00";
  } else if (p == n - 1) {
    text += "0";
  } else if (p < n - 2) {
    std::string rest = text.substr(p + 2, 2);
    // This compares text, not numbers: "5" is greater than "44" and carries, while "4" and "44" do
    // not. "1.005" is cut to "1.00", becomes "100" and ends as "101".
    carry = rest > "44";
    text.erase(p + 2);
  }
  std::erase(text, '.');
  if (carry) {
    long long cents = std::llround(common::Value(text)) + 1;
    text = std::to_string(cents);
  }
}

std::string ListTotalText(const PackingTable& list) {
  // The sum stays in whole cents, so it is exact; only the finished total is divided by 100 for
  // display.
  int64_t sum = 0;
  for (const PackingLine& line : list) sum += line.LineTotal;
  return common::Trim(common::FormatNumber("##,###,###.##", static_cast<double>(sum) / 100.0));
}

}  // namespace packing
