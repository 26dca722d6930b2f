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

void DateField(std::string& dateText, int row, int col, int attr, int& error) {
  error = 0;
  if (dateText == "01/01/50" || dateText == "50/01/01") dateText.clear();
  int length = static_cast<int>(RightTrim(dateText).size());
  dateText = PadRight(dateText, 8);

  Locate(row, col);
  EditStart(length + 1, true);
  std::string digits(6, ' ');
  int exitKey = 0;
  EditMasked(dateText, length, "  /  /  ", digits, kDigits, false, attr, attr, exitKey);
  ResultKey = exitKey == 27 ? -59 : exitKey;
  if (ResultKey == -59 || ResultKey == -68) return;  // the caller leaves the screen

  dateText.resize(static_cast<size_t>(std::clamp(length, 0, 8)));
  if (std::none_of(dateText.begin(), dateText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    dateText.clear();  // nothing typed: the empty date
    return;
  }

  std::string kept = dateText;
  kept.resize(static_cast<size_t>(StripChars(kept, "/ -.,")));
  if (kept.size() >= 6) {
    int month = 0, day = 0, year = 0;
    SplitDate(dateText, DateFormat, month, day, year);
    int bad = 0;
    CheckDate(month, day, year, bad);
    if (bad == 0) return;  // a good date, left as typed
  }

  ErrorBeep();
  AskBox("INVALID DATE:", 7, 47);
  dateText.resize(static_cast<size_t>(StripChars(dateText, " ")));
  for (int slashes = 0; slashes < 2 && !dateText.empty() && dateText.back() == '/'; ++slashes) dateText.pop_back();
  error = 1;
}

}  // namespace common
