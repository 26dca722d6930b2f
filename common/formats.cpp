// Numeric pictures: amounts written for the screens, the printed reports and the field texts.
//
// A picture is an optional "$" (a literal in column 1) or "$$" (a dollar sign that floats to the
// first digit), the digit positions "#" with the grouping comma "," (which counts as a position),
// then an optional "." with the decimal places "#". Anything after that is written as it stands.
//
// Rounding: the value is first written as the shortest decimal text that reads back as the same
// 8-byte real (2.675 is "2.675", not 2.67499999999999982236431605997495353221893310546875), and that
// decimal text is rounded to the picture's places, halves away from zero. So an amount that a user
// sees as ending in 5 rounds up the way it reads, whatever its binary form.
#include <array>
#include <charconv>
#include <cmath>

#include "common/formats.h"

namespace common {
namespace {

// A value rounded to a number of decimal places: the digits of the whole part without leading
// zeros (empty below 1) and exactly `decimals` digits after the point.
struct RoundedValue {
  bool negative = false;
  std::string whole;
  std::string fraction;
};

RoundedValue Round(double value, int decimals) {
  // The shortest fixed-point text of the magnitude: at most 309 digits before the point and 324
  // after it.
  std::array<char, 700> buffer{};
  auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                               std::chars_format::fixed);
  std::string_view text(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
  size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
  whole.erase(0, whole.find_first_not_of('0'));  // "0" becomes empty

  size_t places = static_cast<size_t>(decimals);
  bool roundUp = fraction.size() > places && fraction[places] >= '5';
  fraction.resize(places, '0');
  std::string digits = whole + fraction;
  if (roundUp) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  RoundedValue rounded;
  rounded.whole = digits.substr(0, digits.size() - places);
  rounded.fraction = digits.substr(digits.size() - places);
  // A value that rounds to zero is written without a sign.
  bool zero = rounded.whole.empty() && rounded.fraction.find_first_not_of('0') == std::string::npos;
  rounded.negative = value < 0 && !zero;
  return rounded;
}

// Digits with a comma between every group of three.
std::string Grouped(const std::string& digits) {
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

NumericPicture ReadNumericPicture(std::string_view text) {
  NumericPicture picture;
  size_t i = 0;
  if (text.starts_with("$$")) {
    picture.floatingDollar = true;
    picture.wholePositions = 2;
    i = 2;
  } else if (text.starts_with("$")) {
    picture.prefix = text.substr(0, 1);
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
  picture.suffix = text.substr(i);
  return picture;
}

std::string FormatNumber(std::string_view pictureText, double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "%NAN" : value < 0 ? "%-INF" : "%INF";
  const NumericPicture picture = ReadNumericPicture(pictureText);
  RoundedValue rounded = Round(value, picture.decimals);

  std::string lead = rounded.negative ? "-" : "";
  if (picture.floatingDollar) lead += '$';
  std::string whole = lead + (picture.grouping ? Grouped(rounded.whole) : rounded.whole);
  // Below 1 a zero stands before the point where there is room for it; a picture without a point
  // always shows at least that one digit.
  if (rounded.whole.empty()) {
    bool room = whole.size() < picture.wholePositions;
    if (room || !picture.point) whole += '0';
  }
  std::string decimals = picture.point ? "." + rounded.fraction : "";

  const size_t positions = picture.wholePositions;
  std::string text(picture.prefix);
  if (whole.size() > positions) {
    text += '%';
  } else {
    text.append(positions - whole.size(), ' ');
  }
  return text + whole + decimals + std::string(picture.suffix);
}

}  // namespace common
