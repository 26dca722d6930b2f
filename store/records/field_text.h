// The short texts the text views are made of (numbers, amounts, quantities, telephones), laid out
// in place: a report builds the view of every record it shows, so none of these texts takes
// storage of its own before it is written into its field.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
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

// text without its leading and trailing blanks.
inline std::string_view Trimmed(std::string_view text) {
  size_t start = 0, end = text.size();
  while (start < end && text[start] == ' ') ++start;
  while (end > start && text[end - 1] == ' ') --end;
  return text.substr(start, end - start);
}

}  // namespace store::field_text
