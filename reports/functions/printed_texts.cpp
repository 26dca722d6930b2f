#include "reports/functions/printed_texts.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "common/console.h"
#include "common/formats.h"

namespace reports {
namespace {

uint64_t PowerOfTen(int n) {
  uint64_t value = 1;
  while (n-- > 0) value *= 10;
  return value;
}

// The decimal digits of value (none for 0), with a comma before each group of three when grouped.
// At most 26 characters.
size_t WholeDigits(uint64_t value, bool grouped, char* out) {
  char digits[20];
  size_t count = 0;
  for (; value > 0; value /= 10) digits[count++] = static_cast<char>('0' + value % 10);
  size_t length = 0;
  for (size_t i = count; i-- > 0;) {
    out[length++] = digits[i];
    if (grouped && i > 0 && i % 3 == 0) out[length++] = ',';
  }
  return length;
}

// The picture read from its text. A report prints its few pictures over and over, so the last
// ones read are kept, each with its own copy of the text that its parts point into.
const common::NumericPicture& PictureOf(std::string_view text) {
  struct Kept {
    std::string text;
    common::NumericPicture picture;
  };
  static std::array<Kept, 8> kept;
  static size_t next = 0, last = 0;
  if (!kept[last].text.empty() && kept[last].text == text) return kept[last].picture;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (!kept[i].text.empty() && kept[i].text == text) {
      last = i;
      return kept[i].picture;
    }
  }
  last = next;
  next = (next + 1) % kept.size();
  Kept& k = kept[last];
  k.text.assign(text);
  k.picture = common::ReadNumericPicture(k.text);
  return k.picture;
}

}  // namespace

std::string MoneyText(std::string_view pictureText, int64_t cents) { return MoneyText(PictureOf(pictureText), cents); }

std::string MoneyText(const common::NumericPicture& picture, int64_t cents) {
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);

  // The amount rounded to the picture's places, halves away from zero, as whole and fraction:
  // the fraction's value, its digits and the zeros after them (places beyond the cents).
  uint64_t whole = 0, fraction = 0;
  int fractionDigits = 0, trailingZeros = 0;
  if (picture.decimals >= 2) {
    whole = magnitude / 100;
    fraction = magnitude % 100;
    fractionDigits = 2;
    trailingZeros = picture.decimals - 2;
  } else {
    const uint64_t scale = PowerOfTen(2 - picture.decimals);
    uint64_t kept = magnitude / scale;
    if ((magnitude % scale) * 2 >= scale) ++kept;
    const uint64_t unit = PowerOfTen(picture.decimals);
    whole = kept / unit;
    fraction = kept % unit;
    fractionDigits = picture.decimals;
  }
  const bool zero = whole == 0 && fraction == 0;

  char shown[32];
  size_t length = 0;
  if (cents < 0 && !zero) shown[length++] = '-';
  if (picture.floatingDollar) shown[length++] = '$';
  length += WholeDigits(whole, picture.grouping, shown + length);
  // Below 1 a zero stands before the point where there is room for it; a picture without a point
  // always shows at least that one digit.
  if (whole == 0 && (length < picture.wholePositions || !picture.point)) shown[length++] = '0';

  std::string text;
  text.reserve(picture.prefix.size() + std::max(length + 1, picture.wholePositions) + 1 +
               static_cast<size_t>(fractionDigits + trailingZeros) + picture.suffix.size());
  text.append(picture.prefix);
  if (length > picture.wholePositions) {
    text += '%';
  } else {
    text.append(picture.wholePositions - length, ' ');
  }
  text.append(shown, length);
  if (picture.point) {
    text += '.';
    // The fraction's digits, written from the last one.
    char digits[20];
    for (int place = fractionDigits - 1; place >= 0; --place, fraction /= 10) {
      digits[place] = static_cast<char>('0' + fraction % 10);
    }
    text.append(digits, static_cast<size_t>(fractionDigits));
    text.append(static_cast<size_t>(trailingZeros), '0');
  }
  text.append(picture.suffix);
  return text;
}

std::string NumericForm(int64_t value) {
  // The sign place, the digits and the blank after them.
  char text[24];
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
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return out;
}

void MakePrintable(store::CustomerRecord& c) {
  for (std::string* text : {&c.CustFirstName, &c.CustLastName, &c.CustAddress1, &c.CustAddress2, &c.CustCity,
                            &c.CustState, &c.CustZip, &c.CustAddress3}) {
    *text = PrintableText(*text);
  }
}

}  // namespace reports
