#include "packing/amount_texts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/console.h"
#include "common/formats.h"

namespace packing {

std::string QuantityText(float quantity) {
  std::array<char, 64> buffer{};
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), quantity);
  std::string text(buffer.data(), written.ptr);
  if (text.starts_with("0.")) text.erase(0, 1);
  if (text.starts_with("-0.")) text.erase(1, 1);
  return text;
}

std::string CutAfterFirstDecimal(const std::string& text) {
  size_t point = text.find('.');
  if (point == std::string::npos || point + 2 >= text.size()) return text;
  return text.substr(0, point + 2);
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
  int64_t sum = 0;
  for (const PackingLine& line : list) sum += line.LineTotal;
  return common::Trim(common::FormatNumber("##,###,###.##", static_cast<double>(sum) / 100.0));
}

}  // namespace packing
