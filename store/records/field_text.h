// The short texts the text views are made of (numbers, amounts, quantities, telephones), laid out
// in place: a report builds the view of every record it shows, so none of these texts takes
// storage of its own before it is written into its field.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace store::field_text {

struct ShortText {
  char chars[24]{};
  size_t size = 0;
  std::string_view View() const { return {chars, size}; }
  void Add(char c) { chars[size++] = c; }
};

// A whole number in decimal, a leading "-" for a negative one (at most 20 characters).
inline ShortText Decimal(int64_t value) {
  ShortText text;
  const auto [end, error] = std::to_chars(text.chars, text.chars + sizeof text.chars, value);
  text.size = error == std::errc() ? static_cast<size_t>(end - text.chars) : 0;
  return text;
}

// An area code as the customer card shows it: empty for 0, a leading "-" as "0".
inline ShortText AreaCodeField(int16_t areaCode) {
  if (areaCode == 0) return {};
  ShortText text = Decimal(areaCode);
  if (text.chars[0] == '-') text.chars[0] = '0';
  return text;
}

// A number with "-" after its third character when it is longer than 3; empty for 0.
inline ShortText PhoneField(int32_t number) {
  if (number == 0) return {};
  ShortText text = Decimal(number);
  if (text.size > 3) {
    std::memmove(text.chars + 4, text.chars + 3, text.size - 3);
    text.chars[3] = '-';
    ++text.size;
  }
  return text;
}

// The total business as "########.##" shows it, trimmed: cents of 0 or more as units, the point
// and two places, a "0" before the point below 1 ("0.05"); every int32 of cents fits the eight
// places. "0" for a negative total.
inline ShortText TotalBusinessField(int32_t cents) {
  if (cents < 0) return Decimal(0);
  ShortText text = Decimal(cents / 100);
  const int hundredths = cents % 100;
  text.Add('.');
  text.Add(static_cast<char>('0' + hundredths / 10));
  text.Add(static_cast<char>('0' + hundredths % 10));
  return text;
}

// text without its trailing blanks. The texts of a record are mostly the blanks that pad them,
// which are passed over eight at a time.
inline std::string_view RightTrimmed(std::string_view text) {
  constexpr uint64_t kEightBlanks = 0x2020202020202020;
  while (text.size() >= 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, text.data() + text.size() - 8, sizeof eight);
    if (eight != kEightBlanks) break;
    text.remove_suffix(8);
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// text without its leading and trailing blanks.
inline std::string_view Trimmed(std::string_view text) {
  text = RightTrimmed(text);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace store::field_text
