#include "common/money_text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace common {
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
const NumericPicture& PictureOf(std::string_view text) {
  struct Kept {
    std::string text;
    NumericPicture picture;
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
  k.picture = ReadNumericPicture(k.text);
  return k.picture;
}

}  // namespace

namespace {

// An amount laid out with a picture, in two steps: its digits (the sign, "$", the whole digits
// with their commas, the fraction), then the text (the prefix, the blanks or "%", the digits, the
// point and fraction, the suffix) written into any text that can be appended to.
struct MoneyDigits {
  char shown[32];
  size_t length = 0;
  uint64_t fraction = 0;
  int fractionDigits = 0, trailingZeros = 0;

  MoneyDigits(const NumericPicture& picture, int64_t cents) {
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    // The amount rounded to the picture's places, halves away from zero, as whole and fraction:
    // the fraction's value, its digits and the zeros after them (places beyond the cents).
    uint64_t whole = 0;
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
    if (cents < 0 && !zero) shown[length++] = '-';
    if (picture.floatingDollar) shown[length++] = '$';
    length += WholeDigits(whole, picture.grouping, shown + length);
    // Below 1 a zero stands before the point where there is room for it; a picture without a point
    // always shows at least that one digit.
    if (whole == 0 && (length < picture.wholePositions || !picture.point)) shown[length++] = '0';
  }

  size_t TextSize(const NumericPicture& picture) const {
    return picture.prefix.size() + std::max(length + 1, picture.wholePositions) + 1 +
           static_cast<size_t>(fractionDigits + trailingZeros) + picture.suffix.size();
  }

  template <class Text>
  void WriteText(const NumericPicture& picture, Text& text) const {
    text.append(picture.prefix);
    if (length > picture.wholePositions) {
      text.push_back('%');
    } else {
      text.append(picture.wholePositions - length, ' ');
    }
    text.append(std::string_view(shown, length));
    if (picture.point) {
      text.push_back('.');
      // The fraction's digits, written from the last one.
      char digits[20];
      uint64_t rest = fraction;
      for (int place = fractionDigits - 1; place >= 0; --place, rest /= 10) {
        digits[place] = static_cast<char>('0' + rest % 10);
      }
      text.append(std::string_view(digits, static_cast<size_t>(fractionDigits)));
      text.append(static_cast<size_t>(trailingZeros), '0');
    }
    text.append(picture.suffix);
  }
};

// Characters appended in place, into room known to be enough.
struct InPlace {
  char* out;
  size_t size = 0;
  void append(std::string_view text) {
    std::memcpy(out + size, text.data(), text.size());
    size += text.size();
  }
  void append(size_t count, char c) {
    std::memset(out + size, c, count);
    size += count;
  }
  void push_back(char c) { out[size++] = c; }
};

}  // namespace

std::string MoneyText(std::string_view pictureText, int64_t cents) { return MoneyText(PictureOf(pictureText), cents); }

std::string MoneyText(const NumericPicture& picture, int64_t cents) {
  const MoneyDigits digits(picture, cents);
  std::string text;
  text.reserve(digits.TextSize(picture));
  digits.WriteText(picture, text);
  return text;
}

MoneyChars::MoneyChars(const NumericPicture& picture, int64_t cents) {
  if (picture.point && picture.decimals == 2 && picture.prefix.empty() && picture.suffix.empty() &&
      picture.wholePositions < sizeof chars_ - 32) {
    // The pictures of the money columns, laid out from the last character on: the cents, the
    // point, the whole digits with their commas, a zero below 1 where there is room, "$" and "-",
    // then blanks up to the picture's width, or "%" before an amount wider than it.
    const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char* const end = chars_ + sizeof chars_;
    char* at = end;
    const auto hundredths = static_cast<unsigned>(magnitude % 100);
    *--at = static_cast<char>('0' + hundredths % 10);
    *--at = static_cast<char>('0' + hundredths / 10);
    *--at = '.';
    char* const shownEnd = at;
    int digits = 0;
    for (uint64_t whole = magnitude / 100; whole > 0; whole /= 10, ++digits) {
      if (picture.grouping && digits > 0 && digits % 3 == 0) *--at = ',';
      *--at = static_cast<char>('0' + whole % 10);
    }
    const size_t marks = (cents < 0 && magnitude != 0 ? 1 : 0) + (picture.floatingDollar ? 1 : 0);
    if (digits == 0 && marks < picture.wholePositions) *--at = '0';
    if (picture.floatingDollar) *--at = '$';
    if (cents < 0 && magnitude != 0) *--at = '-';
    const auto length = static_cast<size_t>(shownEnd - at);
    if (length > picture.wholePositions) {
      *--at = '%';
    } else {
      for (size_t blanks = picture.wholePositions - length; blanks > 0; --blanks) *--at = ' ';
    }
    begin_ = at;
    size_ = static_cast<size_t>(end - at);
    return;
  }
  const MoneyDigits digits(picture, cents);
  if (digits.TextSize(picture) > sizeof chars_) {
    digits.WriteText(picture, longer_);
    return;
  }
  InPlace text{chars_};
  digits.WriteText(picture, text);
  begin_ = chars_;
  size_ = text.size;
}

}  // namespace common
