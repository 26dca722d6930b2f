// The date services that talk to the user: the age of an invoice (with its box for a bad date) and
// the date entry field with its "INVALID DATE:" box.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "common/key_codes.h"

namespace common {

namespace {

// Today's day number, worked out again only when TodayMDY changes: a receivables list asks for
// the age of every unpaid invoice against the same today.
double TodayDayNumber() {
  static std::string today;
  static double days = 0;
  static bool known = false;
  if (!known || today != TodayMDY) {
    int month = 0, day = 0, year = 0;
    SplitDate(TodayMDY, "MM/DD/YY", month, day, year);
    days = DayNumber(month, day, year);
    today = TodayMDY;
    known = true;
  }
  return days;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Month, day and year of a date text as SplitDate reads it. A text whose three parts are two
// digits each (every text DateText writes) is read here straight from its characters; any other
// goes through SplitDate, which reads the leading number of each part.
void DateParts(std::string_view text, int& month, int& day, int& year) {
  const bool digits = text.size() >= 8 && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[3]) &&
                      IsDigit(text[4]) && IsDigit(text[6]) && IsDigit(text[7]);
  if (!digits) {
    SplitDate(text, DateFormat, month, day, year);
    return;
  }
  auto part = [text](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  const int first = part(0), second = part(3), third = part(6);
  if (DateFormat == "DD/MM/YY") {
    day = first, month = second, year = third;
  } else if (DateFormat == "YY/MM/DD") {
    year = first, month = second, day = third;
  } else {
    month = first, day = second, year = third;
  }
}

}  // namespace

std::string DateAge(std::string_view dateText) {
  int month = 0, day = 0, year = 0;
  DateParts(dateText, month, day, year);
  int bad = 0;
  CheckDate(month, day, year, bad);
  if (bad != 0) {
    WarningBeep();
    AskBox("ERROR: Invalid Date:", 10, 0);
    return "0";
  }
  const double days = TodayDayNumber() - DayNumber(month, day, year);
  const auto age = static_cast<long long>(std::trunc(days));
  // The digits of the age; a date in the future gets "+" and at most 8 digits.
  char text[24];
  char* at = text;
  if (age < 0) *at++ = '+';
  const char* end = std::to_chars(at, std::end(text), age < 0 ? -age : age).ptr;  // room for any long long
  if (age < 0 && end - at > 8) end = at + 8;
  return {text, static_cast<size_t>(end - text)};
}

TypedDate EditDate(std::string& text, std::string_view format, int row, int col, int attr,
                   std::initializer_list<int> leaveKeys, int& exitKey, bool autoExit) {
  if (text == "01/01/50" || text == "50/01/01") text.clear();
  int length = static_cast<int>(RightTrim(text).size());
  text = PadRight(text, 8);

  Locate(row, col);
  EditStart(length + 1, autoExit);
  std::string digits(6, ' ');
  exitKey = 0;
  EditMasked(text, length, "  /  /  ", digits, kDigits, false, attr, attr, exitKey);
  if (std::find(leaveKeys.begin(), leaveKeys.end(), exitKey) != leaveKeys.end()) return TypedDate::kLeft;

  text.resize(static_cast<size_t>(std::clamp(length, 0, 8)));
  if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    text.clear();
    return TypedDate::kEmpty;
  }
  std::string kept = text;
  kept.resize(static_cast<size_t>(StripChars(kept, "/ -.,")));
  if (kept.size() >= 6) {
    int month = 0, day = 0, year = 0;
    SplitDate(text, format, month, day, year);
    int bad = 0;
    CheckDate(month, day, year, bad);
    if (bad == 0) return TypedDate::kGood;  // left as typed
  }
  return TypedDate::kBad;
}

void DateField(std::string& dateText, int row, int col, int attr, int& error) {
  error = 0;
  int exitKey = 0;
  TypedDate typed = EditDate(dateText, DateFormat, row, col, attr, {key::kEsc, key::kF1, key::kF10}, exitKey);
  ResultKey = exitKey == key::kEsc ? key::kF1 : exitKey;
  if (typed != TypedDate::kBad) return;  // left (the caller leaves the screen), empty, or good

  ErrorBeep();
  AskBox("INVALID DATE:", 7, 47);
  dateText.resize(static_cast<size_t>(StripChars(dateText, " ")));
  for (int slashes = 0; slashes < 2 && !dateText.empty() && dateText.back() == '/'; ++slashes) dateText.pop_back();
  error = 1;
}

}  // namespace common
