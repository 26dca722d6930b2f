/*
 * Turns the text of one CSV field at a time into its stored value and back: whole numbers, code
 * page 437 text, money in cents, dates as YYYYMMDD keys, quantities, area codes, telephone numbers
 * and tax rates. A reader changes its output only when the whole field is good, except
 * ReadTextInto, which writes into the record as it goes. An empty field reads as zero, blank text
 * or the no-date key, though ReadNumber refuses it where zero is out of range. The functions that
 * append add to the end of a row and leave the commas to the caller.
 */
#include "store/csv/csv_fields.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "common/console.h"
#include "common/formats.h"
#include "platform/cp437.h"
#include "store/csv/csv.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"

namespace store::csv_fields {
namespace {

bool AllDigits(std::string_view text) {
  // An empty text has no value, so a lone "-" or "." fails here; callers that accept an empty
  // field test for it first.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The value of digits that AllDigits has passed (at most 18 of them).
int64_t DigitsValue(std::string_view digits) {
  // Eighteen digits stay below the int64 limit of about 9.2e18, so the sum cannot overflow.
  int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// Decodes one UTF-8 character at text[i]; false when the bytes are not UTF-8.
bool NextCodePoint(std::string_view text, size_t& i, char32_t& code) {
  auto byte = static_cast<uint8_t>(text[i]);
  // The top bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110 three. A
  // continuation byte in first place gives -1.
  int extra = byte < 0x80 ? 0 : (byte >> 5) == 6 ? 1 : (byte >> 4) == 14 ? 2 : (byte >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return false;
  // The mask keeps the payload bits of the first byte. For C3 A9 it leaves 3, and 3 << 6 | 0x29 is
  // 0xE9.
  code = extra == 0 ? byte : byte & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
    if ((next & 0xC0) != 0x80) return false;
    code = code << 6 | (next & 0x3F);
  }
  // i moves only once the whole character is good.
  i += static_cast<size_t>(extra) + 1;
  return true;
}

}  // namespace

std::string ReadNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  auto wanted = [&] { return "not a whole number from " + std::to_string(low) + " to " + std::to_string(high); };
  if (text.empty()) {
    value = 0;
    return 0 >= low && 0 <= high ? std::string() : wanted();
  }
  std::string_view digits = text.front() == '-' ? text.substr(1) : text;
  // The limit of 12 digits counts leading zeros too and keeps DigitsValue within its range; low
  // and high are compared afterwards.
  if (!AllDigits(digits) || digits.size() > 12) return wanted();
  int64_t number = DigitsValue(digits);
  if (text.front() == '-') number = -number;
  if (number < low || number > high) return wanted();
  value = number;
  return {};
}

namespace {

// Reads text into field (width bytes; what is past them only counted): the characters read, or
// -1 with fault. A character the set lacks is told before a text that is too long.
int64_t ReadCharacters(std::string_view text, size_t width, uint8_t* field, std::string& fault) {
  // Counts on past width without storing, so that a bad character further on is still found and
  // reported first.
  size_t used = 0;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<uint8_t>(text[i]);
    if (byte >= 32 && byte < 128) {
      // Plain ASCII, by far the most of any file: the byte as it is.
      if (used < width) field[used] = byte;
      ++used;
      ++i;
      continue;
    }
    char32_t code = 0;
    if (!NextCodePoint(text, i, code)) {
      fault = "not UTF-8 text";
      return -1;
    }
    // Code 127 comes as itself or as the screen glyph that WriteText gives it.
    std::optional<uint8_t> cp437 = code < 128 ? std::optional<uint8_t>(static_cast<uint8_t>(code))
                                              : platform::GlyphToCp437(code);
    // Control codes are refused as well, so a tab or a line end inside a quoted field is a fault.
    if (!cp437 || *cp437 < 32) {
      fault = "holds a character that the PC character set does not have";
      return -1;
    }
    if (used < width) field[used] = *cp437;
    ++used;
  }
  if (used > width) {
    fault = "longer than " + std::to_string(width) + " characters";
    return -1;
  }
  return static_cast<int64_t>(used);
}

}  // namespace

// On a fault the field may already hold the first characters of the text, so the caller must not
// use it then.
bool ReadTextInto(std::string_view text, size_t width, uint8_t* field, std::string& fault) {
  int64_t used = ReadCharacters(text, width, field, fault);
  if (used < 0) return false;
  // used is at most width here, as ReadCharacters refuses longer text, so the count of blanks
  // cannot wrap below zero.
  std::memset(field + used, ' ', width - static_cast<size_t>(used));
  return true;
}

std::string ReadText(std::string_view text, size_t width, std::string& value) {
  std::string bytes(width, ' ');
  std::string fault;
  int64_t used = ReadCharacters(text, width, reinterpret_cast<uint8_t*>(bytes.data()), fault);
  if (used < 0) return fault;
  // Cuts the blanks that filled the buffer; blanks that the text itself ends with are kept.
  bytes.resize(static_cast<size_t>(used));
  value = bytes;
  return {};
}

std::string WriteText(std::string_view value) { return platform::Cp437ToUtf8(common::RightTrim(value)); }

void AppendText(std::string& row, std::string_view value) {
  value = field_text::RightTrimmed(value);
  bool plain = true;
  for (char c : value) {
    auto byte = static_cast<uint8_t>(c);
    // Bytes 32 to 126 are the same in code page 437 and UTF-8, so such text is added unchanged
    // unless a comma or quote calls for quoting. Line ends are below 32 and take the slower way
    // too.
    if (byte < 32 || byte >= 127 || c == ',' || c == '"') {
      plain = false;
      break;
    }
  }
  if (plain) {
    row += value;
    return;
  }
  AppendCsvField(row, platform::Cp437ToUtf8(value));
}

// Adds up units and hundredths as integers, so no rounding comes in: "-12.5" gives 12 and 50, then
// -1250. On false, cents is unchanged.
bool ParseMoney(std::string_view text, int32_t& cents) {
  size_t i = 0;
  const size_t size = text.size();
  if (size == 0) {
    cents = 0;
    return true;
  }
  const bool negative = text[0] == '-';
  if (negative) ++i;
  int64_t units = 0;
  size_t unitDigits = 0;
  while (i < size && text[i] >= '0' && text[i] <= '9') {
    units = units * 10 + (text[i++] - '0');
    // Ten digits are enough for the 32-bit range and keep units * 100 well within 64 bits.
    if (++unitDigits > 10) return false;
  }
  int64_t hundredths = 0;
  size_t decimals = 0;
  if (i < size) {
    if (text[i++] != '.') return false;
    while (i < size && text[i] >= '0' && text[i] <= '9') {
      if (++decimals > 2) return false;
      hundredths = hundredths * 10 + (text[i++] - '0');
    }
    if (i < size) return false;
    // A single decimal is tenths: ".5" is 50 cents.
    if (decimals == 1) hundredths *= 10;
  }
  // Refuses "-" and "." alone; "5." passes as 500 cents.
  if (unitDigits == 0 && decimals == 0) return false;
  int64_t value = units * 100 + hundredths;
  if (negative) value = -value;
  // Compared after the sign is applied, since the lowest value, -21474836.48, has no positive
  // counterpart in 32 bits.
  if (value < INT32_MIN || value > INT32_MAX) return false;
  cents = static_cast<int32_t>(value);
  return true;
}

std::string ReadMoney(std::string_view text, int32_t& cents) {
  if (ParseMoney(text, cents)) return {};
  return "not an amount (digits with at most two decimals, from -21474836.48 to 21474836.47)";
}

void AppendMoney(std::string& row, int64_t cents) {
  // The magnitude in unsigned arithmetic, so that the lowest int64 has one too.
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  if (cents < 0) row += '-';
  // At most 17 digits of units, the point and two places, so 24 bytes are enough.
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + magnitude % 100 / 10);
  *end++ = static_cast<char>('0' + magnitude % 10);
  row.append(digits, end);
}

std::string ReadDate(std::string_view text, int32_t& key) {
  if (text.empty()) {
    key = common::kNoDateKey;
    return {};
  }
  const char* const wanted = "not a date YYYY-MM-DD from 1950-01-02 to 2049-12-31";
  // The length is tested first, so the fixed positions below are read only when they exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
    return wanted;
  }
  auto number = [&](size_t at, size_t count) {
    int value = 0;
    for (size_t k = 0; k < count; ++k) value = value * 10 + (text[at + k] - '0');
    return value;
  };
  int year = number(0, 4);
  int month = number(5, 2);
  int day = number(8, 2);
  int bad = 0;
  common::CheckDate(month, day, year, bad);
  int32_t value = year * 10000 + month * 100 + day;
  // 1950-01-01 is refused although it is a real day, because its key stands for no date.
  if (bad != 0 || value <= common::kNoDateKey || value > 20491231) return wanted;
  key = value;
  return {};
}

void AppendDate(std::string& row, int32_t key) {
  // Written as an empty field, which ReadDate turns back into the same key.
  if (key == common::kNoDateKey) return;
  int year = key / 10000, month = key / 100 % 100, day = key % 100;
  int bad = 0;
  int widened = year;
  common::CheckDate(month, day, widened, bad);
  // A key that is no real date is written as its bare number, so the stored value stays visible;
  // ReadDate will not accept it back.
  if (key < 0 || bad != 0) {
    row += std::to_string(key);
    return;
  }
  char text[16];
  if (year <= 9999) {
    const char shown[10] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                            static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10),
                            '-', static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                            '-', static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
    row.append(shown, sizeof shown);
    return;
  }
  // Years of five or six digits, which a 32-bit key can hold; the longest text is 12 characters
  // and fits.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  row += text;
}

std::string WriteDate(int32_t key) {
  std::string text;
  AppendDate(text, key);
  return text;
}

// Whole quantities are stored as themselves and those with a decimal point as negative codes, so
// the sign tells the two forms apart.
std::string ReadQuantity(std::string_view text, int16_t& quantity) {
  const char* const wanted =
      "not a quantity (0 to 32767, or with a decimal point and at most four digits, as 2.5, .25 or 1.234)";
  if (text.empty()) {
    quantity = 0;
    return {};
  }
  size_t point = text.find('.');
  if (point == std::string_view::npos || point + 1 == text.size()) {
    // A whole quantity; a point at the end is dropped ("5." is 5).
    std::string_view digits = text.substr(0, point);
    if (!AllDigits(digits) || digits.size() > 5) return wanted;
    int64_t value = DigitsValue(digits);
    if (value > 32767) return wanted;
    quantity = static_cast<int16_t>(value);
    return {};
  }
  std::string_view before = text.substr(0, point), after = text.substr(point + 1);
  if ((!before.empty() && !AllDigits(before)) || !AllDigits(after) || before.size() + after.size() > 4) return wanted;
  // "-", the position of the point counted from 1, then the digits.
  int64_t code = static_cast<int64_t>(point + 1);
  // "2.5" has its point second, so 2 is followed by 25 and the code is -225; ".25" gives -125 and
  // "1.234" gives -21234.
  for (char c : before) code = code * 10 + (c - '0');
  for (char c : after) code = code * 10 + (c - '0');
  code = -code;
  // The code must fit 16 bits: "123.4" would be -41234 and is refused.
  if (code < -32768) return wanted;
  quantity = static_cast<int16_t>(code);
  return {};
}

std::string ReadAreaCode(std::string_view text, int16_t& areaCode) {
  const char* const wanted = "not an area code (up to 5 digits)";
  if (text.empty()) {
    areaCode = 0;
    return {};
  }
  if (!AllDigits(text) || text.size() > 5) return wanted;
  // The sign keeps the leading zero that a number would lose: "0212" is stored as -212, and
  // WriteAreaCode puts the zero back.
  bool leadingZero = text.front() == '0';
  int64_t value = std::stoll(std::string(text));
  if (value > 32767) return wanted;
  areaCode = static_cast<int16_t>(leadingZero ? -value : value);
  return {};
}

std::string WriteAreaCode(int16_t areaCode) {
  if (areaCode == 0) return {};
  if (areaCode < 0) return "0" + std::to_string(-static_cast<int32_t>(areaCode));
  return std::to_string(areaCode);
}

std::string ReadPhone(std::string_view text, int32_t& number) {
  const char* const wanted = "not a telephone number (up to 9 digits, \"-\" allowed between them)";
  if (text.empty()) {
    number = 0;
    return {};
  }
  if (text.front() == '-' || text.back() == '-') return wanted;
  std::string digits;
  for (char c : text) {
    if (c != '-') digits += c;
  }
  // Nine digits always fit in 32 bits, so stoi cannot overflow. "555-1234" becomes 5551234.
  if (!AllDigits(digits) || digits.size() > 9) return wanted;
  number = std::stoi(digits);
  return {};
}

std::string ReadRate(std::string_view text, float& rate) {
  const char* const wanted = "not a tax rate (a fraction from 0 to below 1, as .05)";
  if (text.empty()) {
    rate = 0;
    return {};
  }
  // Lets only digits and points through, so signs, exponents, "inf" and "nan" never reach
  // from_chars.
  if (text.find_first_not_of("0123456789.") != std::string_view::npos) return wanted;
  std::string number(text);
  if (number.front() == '.') number.insert(0, "0");
  float value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The test of end refuses a second point, as in "0.1.2". The range is tested on the float, so
  // 0.999999999, which rounds to 1, is refused.
  if (error != std::errc() || end != number.data() + number.size() || !(value >= 0 && value < 1)) return wanted;
  rate = value;
  return {};
}

std::string WriteRate(float rate) {
  if (rate == 0) return "0";
  char text[64];
  // Without a precision, to_chars gives the shortest digits that read back as the same float, so
  // .05 comes out as 0.05. The fixed form avoids an exponent, which ReadRate refuses.
  auto [end, error] = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

}  // namespace store::csv_fields
