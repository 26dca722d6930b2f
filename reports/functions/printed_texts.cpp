#include "reports/functions/printed_texts.h"

#include "common/console.h"

namespace reports {
namespace {

struct MoneyPicture {
  std::string prefix;           // the literal "$" of column 1
  bool floatingDollar = false;  // "$$": "$" directly before the first digit
  size_t wholePositions = 0;    // "#" and "," left of the point, plus the two of "$$"
  bool grouping = false;
  bool point = false;
  int decimals = 0;
  std::string suffix;
};

MoneyPicture ReadPicture(std::string_view text) {
  MoneyPicture picture;
  size_t i = 0;
  if (text.starts_with("$$")) {
    picture.floatingDollar = true;
    picture.wholePositions = 2;
    i = 2;
  } else if (text.starts_with("$")) {
    picture.prefix = "$";
    i = 1;
  }
  for (; i < text.size() && (text[i] == '#' || text[i] == ','); ++i) {
    ++picture.wholePositions;
    if (text[i] == ',') picture.grouping = true;
  }
  if (i < text.size() && text[i] == '.') {
    picture.point = true;
    for (++i; i < text.size() && text[i] == '#'; ++i) ++picture.decimals;
  }
  picture.suffix = std::string(text.substr(i));
  return picture;
}

uint64_t PowerOfTen(int n) {
  uint64_t value = 1;
  while (n-- > 0) value *= 10;
  return value;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string MoneyText(std::string_view pictureText, int64_t cents) {
  const MoneyPicture picture = ReadPicture(pictureText);
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);

  // The amount rounded to the picture's places, halves away from zero, as whole and fraction.
  std::string whole, fraction;
  if (picture.decimals >= 2) {
    whole = std::to_string(magnitude / 100);
    fraction = std::to_string(magnitude % 100 + 100).substr(1) + std::string(static_cast<size_t>(picture.decimals - 2), '0');
  } else {
    const uint64_t scale = PowerOfTen(2 - picture.decimals);
    uint64_t kept = magnitude / scale;
    if ((magnitude % scale) * 2 >= scale) ++kept;
    const uint64_t unit = PowerOfTen(picture.decimals);
    whole = std::to_string(kept / unit);
    if (picture.decimals > 0) fraction = std::to_string(kept % unit + unit).substr(1);
  }
  if (whole == "0") whole.clear();
  const bool zero = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;

  std::string shown = cents < 0 && !zero ? "-" : "";
  if (picture.floatingDollar) shown += '$';
  shown += picture.grouping ? Grouped(whole) : whole;
  // Below 1 a zero stands before the point where there is room for it; a picture without a point
  // always shows at least that one digit.
  if (whole.empty() && (shown.size() < picture.wholePositions || !picture.point)) shown += '0';
  const std::string decimals = picture.point ? "." + fraction : "";
  if (shown.size() > picture.wholePositions) return picture.prefix + "%" + shown + decimals + picture.suffix;
  return picture.prefix + std::string(picture.wholePositions - shown.size(), ' ') + shown + decimals + picture.suffix;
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
