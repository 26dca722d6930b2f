#include "reports/functions/printed_texts.h"

#include <algorithm>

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

}  // namespace

std::string MoneyText(std::string_view pictureText, int64_t cents) {
  const common::NumericPicture picture = common::ReadNumericPicture(pictureText);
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
    for (int place = fractionDigits - 1; place >= 0; --place) {
      text += static_cast<char>('0' + fraction / PowerOfTen(place) % 10);
    }
    text.append(static_cast<size_t>(trailingZeros), '0');
  }
  text.append(picture.suffix);
  return text;
}

std::string NumericForm(int64_t value) { return common::NumberText(value) + " "; }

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
