// Dates: the date check, date keys (YYYYMMDD) for searching and sorting, date texts in the
// program's date format, and day numbers for invoice ages.
//
// A two-digit year from 50 up lies in the 1900s, below 50 in the 2000s. The key 19500101 (the text
// "01/01/50", or "50/01/01" in "YY/MM/DD" order) means that there is no date.
#include <algorithm>
#include <array>
#include <cstdio>

#include "common/console.h"
#include "common/formats.h"
#include "common/program_state.h"

namespace common {
namespace {

// Days before each month in a common year.
constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeapYear(int64_t year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// Leap years among the years 1 to year (counted the same way below year 1).
int64_t LeapYearsThrough(int64_t year) { return FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400); }

// The leading number of the two characters at position (0-based), 0 when there are none.
int TwoCharacterNumber(std::string_view text, size_t position) {
  if (position >= text.size()) return 0;
  return static_cast<int>(Value(text.substr(position, 2)));
}

}  // namespace

int WidenYear(int year) {
  if (year < 0 || year > 99) return year;
  return year >= 50 ? 1900 + year : 2000 + year;
}

void SplitDate(std::string_view dateText, std::string_view format, int& month, int& day, int& year) {
  int first = TwoCharacterNumber(dateText, 0);
  int second = TwoCharacterNumber(dateText, 3);
  int third = TwoCharacterNumber(dateText, 6);
  if (format == "DD/MM/YY") {
    day = first, month = second, year = third;
  } else if (format == "YY/MM/DD") {
    year = first, month = second, day = third;
  } else {
    month = first, day = second, year = third;
  }
}

void CheckDate(int month, int day, int& year, int& bad) {
  bad = 0;
  year = WidenYear(year);
  int longest = 31;
  if (month == 4 || month == 6 || month == 9 || month == 11) longest = 30;
  if (month == 2) longest = IsLeapYear(year) ? 29 : 28;
  bool good = month >= 1 && month <= 12 && day >= 1 && day <= longest && year >= 1900 && year <= 9999;
  if (!good) bad = -1;
}

int32_t DateKey(std::string_view dateText) {
  if (RightTrim(dateText).empty()) return kNoDateKey;
  int month = 0, day = 0, year = 0;
  SplitDate(dateText, DateFormat, month, day, year);
  // Each part of an odd text is kept to two digits, so the key stays an 8-digit number.
  auto twoDigits = [](int part) { return std::clamp(part, 0, 99); };
  return WidenYear(twoDigits(year)) * 10000 + twoDigits(month) * 100 + twoDigits(day);
}

namespace {
std::string NoDateTextIn(std::string_view format) { return format == "YY/MM/DD" ? "50/01/01" : "01/01/50"; }
}  // namespace

std::string NoDateText() { return NoDateTextIn(DateFormat); }

std::string DateText(int32_t key) { return DateTextIn(key, DateFormat); }

std::string TodayTextIn(std::string_view format) {
  platform::DateTime today = Now();
  return DateTextIn(today.year * 10000 + today.month * 100 + today.day, format);
}

std::string DateTextIn(int32_t key, std::string_view format) {
  if (key <= kNoDateKey) return NoDateTextIn(format);
  // YYYYMMDD; a key too long for a date keeps its last 8 digits.
  int32_t rest = key % 100000000;
  char ymd[8];
  for (int i = 7; i >= 0; --i, rest /= 10) ymd[i] = static_cast<char>('0' + rest % 10);
  auto join = [&ymd](int a, int b, int c) {
    const char text[8] = {ymd[a], ymd[a + 1], '/', ymd[b], ymd[b + 1], '/', ymd[c], ymd[c + 1]};
    return std::string(text, sizeof text);
  };
  constexpr int kYear = 2, kMonth = 4, kDay = 6;
  if (format == "DD/MM/YY") return join(kDay, kMonth, kYear);
  if (format == "YY/MM/DD") return join(kYear, kMonth, kDay);
  return join(kMonth, kDay, kYear);
}

double DayNumber(int month, int day, int year) {
  int64_t fullYear = WidenYear(year);
  // 365 for every year from 1899 to the year before, one more for each leap year among them.
  int64_t days = 365 * (fullYear - 1899) + LeapYearsThrough(fullYear - 1) - LeapYearsThrough(1898);
  if (month >= 1 && month <= 12) {
    days += kDaysBeforeMonth[static_cast<size_t>(month - 1)];
    if (month >= 3 && IsLeapYear(fullYear)) ++days;
  }
  days += int64_t{day} - 1;
  return static_cast<double>(days);
}

}  // namespace common
