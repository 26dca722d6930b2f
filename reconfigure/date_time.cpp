// Main-menu selection 16: the date format, the clock format, and the suite's date and time.
//
// On DOS the date and time went to the DATE and TIME commands; here they are checked by the
// program itself and set through the platform, which keeps the suite's own clock. No typed text
// ever reaches a command interpreter.
#include <algorithm>
#include <cctype>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "reconfigure/cnf_kv36.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

constexpr char kDividerLeft = '\xCC', kDividerRight = '\xB9', kDouble = '\xCD';

// The date entry of this screen, in the chosen date format. Returns 0 for a good date (the text as
// typed), 1 for a refused one (after the "INVALID DATE:" box), kMenuEsc for Esc, F1, F10 or Up as
// they are, or the ending key when no digit was typed.
int DateField(std::string& text, std::string_view format, int row, int col, int attr) {
  int exitKey = 0;
  switch (common::EditDate(text, format, row, col, attr, {kEsc, kF1, kF10, kUp}, exitKey)) {
    case common::TypedDate::kLeft:
      return exitKey == kEsc ? kMenuEsc : exitKey;
    case common::TypedDate::kEmpty:
      return exitKey == 0 ? kEnter : exitKey;
    case common::TypedDate::kGood:
      return 0;
    case common::TypedDate::kBad:
      break;
  }
  common::ErrorBeep();
  AskBox("INVALID DATE:", 7, 47);
  return 1;
}

std::string TimeText(const platform::DateTime& when) {
  std::string text(8, ' ');
  common::TimeToText(when.hour, when.minute, when.second, text);
  return text;
}

bool TwoDigitsAt(const std::string& text, size_t at, int highest, int& value) {
  if (!std::isdigit(static_cast<unsigned char>(text[at])) || !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
    return false;
  }
  value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  return value <= highest;
}

// "HH:MM:SS" of a 24-hour clock: hours 0-23, minutes and seconds 0-59.
bool ParseTime(const std::string& text, int& hour, int& minute, int& second) {
  return text.size() == 8 && text[2] == ':' && text[5] == ':' && TwoDigitsAt(text, 0, 23, hour) &&
         TwoDigitsAt(text, 3, 59, minute) && TwoDigitsAt(text, 6, 59, second);
}

// A number choice with its echo in yellow at the place of the answer. Returns the choice ("1" to
// "3"), Enter as enterMeans, or an empty text when a key ended the question (ResultKey).
std::string AskNumber(std::string_view question, int row, std::string_view allowed, std::string_view enterMeans) {
  common::ShowPrompt(question, row, 0, 15, true);
  const int answerRow = common::CursorRow(), answerCol = common::CursorCol();
  std::string answer = ReadChoiceKey(allowed);
  if (common::ResultKey != 0) return {};
  if (answer == "\r") answer = enterMeans;
  common::PrintAt(answer, answerRow, answerCol, 14);
  return answer;
}

// F1 and Esc leave the screen, F10 the program (HandOver saves the settings first, and comes back
// only when it could not start KV.EXE). True when the last input ended with one of them.
bool LeftTheScreen() {
  if (common::ResultKey == kF1 || common::ResultKey == kEsc) return true;
  if (common::ResultKey != kF10) return false;
  HandOver("KV.EXE");
  return true;
}

void ShowNewValues(const std::string& date, const std::string& time) {
  common::DrawBox(5, 16, 18, 65, 47, 15);
  common::ShowPrompt("RESETTING THE SYSTEM DATE & TIME", 7, 0, 15, false);
  common::ShowPrompt("NEW VALUES BEING SET", 9, 0, 15, false);
  common::ShowPrompt("DATE: " + date, 11, 0, 14, false);
  common::ShowPrompt("TIME: " + time, 12, 0, 14, false);
  common::WorkingBox(15);
  common::ShowCursor(false);
}

}  // namespace

void SetTimeAndDate() {
  common::DrawBox(5, 16, 15, 64, 47, 15);
  for (int row : {9, 12}) common::PrintAt(kDividerLeft + std::string(46, kDouble) + kDividerRight, row, 16, 47);
  common::PrintAt("[Esc=Exit]", 15, 19, 47);
  common::ShowPrompt("(Must Match Your System 'COUNTRY' Setting)", 6, 0, 14, false);
  common::ShowPrompt("1> MM/DD/YY   2> DD/MM/YY    3> YY/MM/DD", 7, 0, 15, false);

  enum class Step { kDateFormat, kClockFormat, kDate, kTime };
  Step step = Step::kDateFormat;
  std::string date;
  while (true) {
    switch (step) {
      case Step::kDateFormat: {
        std::string choice = AskNumber("Enter A NUMBER For Your Date Format: ", 8, "123\r", "1");
        if (LeftTheScreen()) return;
        if (common::ResultKey == kUp) {
          common::ErrorBeep();
          break;
        }
        const char* formats[] = {"MM/DD/YY", "DD/MM/YY", "YY/MM/DD"};
        Settings[setting::DateFormat] = formats[choice[0] - '1'];
        common::ShowPrompt("1> 12 Hour Clock   2> 24 Hour Clock", 10, 0, 15, false);
        step = Step::kClockFormat;
        break;
      }
      case Step::kClockFormat: {
        std::string choice = AskNumber("Enter A NUMBER For Your Clock Format: ", 11, "12\r", "2");
        if (LeftTheScreen()) return;
        if (common::ResultKey == kUp) {
          step = Step::kDateFormat;
          break;
        }
        Settings[setting::ClockFormat] = choice == "1" ? "12" : "24";
        step = Step::kDate;
        break;
      }
      case Step::kDate: {
        const std::string format = common::KnownDateFormat(Settings[setting::DateFormat]);
        date = common::TodayTextIn(format);
        common::ShowPrompt("Enter Today's Date: " + format, 13, 0, 15, false);
        int result = DateField(date, format, 13, 46, 14);
        if (result == kMenuEsc) return;
        if (result == kUp) step = Step::kClockFormat;
        if (result == 0) step = Step::kTime;
        break;  // a refused date, F1, F10 or no date at all: the date again from today's
      }
      case Step::kTime: {
        common::ShowPrompt("Enter Current Time: HH:MM:SS", 14, 0, 15, false);
        std::string time = TimeText(common::Now());
        TextField(time, 8, 14, 46, common::kDigits | common::kOtherPrintable, 14);
        if (LeftTheScreen()) return;
        if (common::ResultKey == kUp) {
          step = Step::kDate;
          break;
        }
        if (time.empty()) time = TimeText(common::Now());
        if (time.size() == 4) time = time.substr(0, 2) + ":" + time.substr(2, 2) + ":00";
        if (time.size() == 6) time = time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2);
        common::PrintAt(time, 14, 46, 14);
        int hour = 0, minute = 0, second = 0;
        if (!ParseTime(time, hour, minute, second)) {
          common::ErrorBeep();  // too short, or no time of a 24-hour clock: the field again
          break;
        }
        ShowNewValues(date, time);
        int month = 0, day = 0, year = 0;
        common::SplitDate(date, common::KnownDateFormat(Settings[setting::DateFormat]), month, day, year);
        if (common::SetSystemDateTime(month, day, year, hour, minute, second) != 0) {
          // The date was checked; a platform can still refuse a time that its calendar skips.
          common::ErrorBeep();
          AskBox("THE DATE & TIME COULD NOT BE SET:", 21, 0);
        }
        return;
      }
    }
  }
}

}  // namespace reconfigure
