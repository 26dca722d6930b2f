/*
 * Turns numbers and record texts into strings of the shape the report lines need, each returned as
 * a new string.
 */
#include "reports/functions/printed_texts.h"

#include <charconv>

#include "common/console.h"
#include "common/formats.h"

namespace reports {

std::string NumericForm(int64_t value) {
  // The sign place, the digits and the blank after them.
  char text[24];
  // A negative value is written from index 0, so its minus sign replaces this blank.
  text[0] = ' ';
  const auto [end, error] = std::to_chars(text + (value < 0 ? 0 : 1), text + sizeof text - 1, value);
  if (error != std::errc()) return common::NumberText(value) + " ";
  *end = ' ';
  return std::string(text, static_cast<size_t>(end + 1 - text));
}

std::string PageText(std::string_view word, int64_t page) { return std::string(word) + common::NumberText(page); }

std::string RightAligned(std::string_view text, size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Without the cast, bytes from 128 up could compare as negative and be blanked too.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return out;
}

}  // namespace reports
