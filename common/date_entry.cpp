// The date services that talk to the user: the age of an invoice (with its box for a bad date) and
// the date entry field with its "INVALID DATE:" box.
#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/program_state.h"

namespace common {

std::string DateAge(std::string_view dateText) {
  int month = 0, day = 0, year = 0;
  SplitDate(dateText, DateFormat, month, day, year);
  int bad = 0;
  CheckDate(month, day, year, bad);
  if (bad != 0) {
    WarningBeep();
    AskBox("ERROR: Invalid Date:", 10, 0);
    return "0";
  }
  int todayMonth = 0, todayDay = 0, todayYear = 0;
  SplitDate(TodayMDY, "MM/DD/YY", todayMonth, todayDay, todayYear);
  double days = DayNumber(todayMonth, todayDay, todayYear) - DayNumber(month, day, year);
  auto age = static_cast<long long>(std::trunc(days));
  if (age >= 0) return std::to_string(age);
  // A date in the future: "+" and at most 8 digits.
  return "+" + std::to_string(-age).substr(0, 8);
}

TypedDate EditDate(std::string& text, std::string_view format, int row, int col, int attr,
                   std::initializer_list<int> leaveKeys, int& exitKey) {
  if (text == "01/01/50" || text == "50/01/01") text.clear();
  int length = static_cast<int>(RightTrim(text).size());
  text = PadRight(text, 8);

  Locate(row, col);
  EditStart(length + 1, true);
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
  TypedDate typed = EditDate(dateText, DateFormat, row, col, attr, {27, -59, -68}, exitKey);
  ResultKey = exitKey == 27 ? -59 : exitKey;
  if (typed != TypedDate::kBad) return;  // left (the caller leaves the screen), empty, or good

  ErrorBeep();
  AskBox("INVALID DATE:", 7, 47);
  dateText.resize(static_cast<size_t>(StripChars(dateText, " ")));
  for (int slashes = 0; slashes < 2 && !dateText.empty() && dateText.back() == '/'; ++slashes) dateText.pop_back();
  error = 1;
}

}  // namespace common
