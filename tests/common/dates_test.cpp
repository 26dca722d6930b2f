// Dates: the date check, keys and texts in the three date formats, day numbers, invoice ages and the
// date entry field driven with scripted keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "tests/support/session.h"

namespace {

using platform::Note;
using testing_support::Session;

const std::vector<Note> kErrorBeep{{100, 1}};
const std::vector<Note> kWarningBeep{{75, 4}, {55, 5}};

// Row (1-25) of a recorded screen text.
std::string SnapRow(const std::string& screen, int row) {
  std::istringstream lines(screen);
  std::string line;
  for (int i = 0; i < row && std::getline(lines, line); ++i) {
  }
  return line;
}

// The date services read the program's date format; each test starts and ends with the default.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override { common::ResetProgramState(); }
  void TearDown() override { common::ResetProgramState(); }
};

TEST_F(Dates, CheckDate) {
  struct Case {
    int month, day, year;
    int bad;
    int widened;
  };
  const Case kCases[] = {
      {2, 29, 96, 0, 1996},     {2, 29, 0, 0, 2000},        {2, 29, 1900, -1, 1900},
      {2, 28, 1900, 0, 1900},   {2, 29, 2100, -1, 2100},    {2, 29, 2004, 0, 2004},
      {2, 29, 1, -1, 2001},     {4, 31, 95, -1, 1995},      {4, 30, 95, 0, 1995},
      {12, 31, 95, 0, 1995},    {13, 1, 95, -1, 1995},      {0, 1, 95, -1, 1995},
      {1, 0, 95, -1, 1995},     {1, 32, 95, -1, 1995},      {12, 31, 49, 0, 2049},
      {1, 1, 50, 0, 1950},      {1, 1, 1899, -1, 1899},     {12, 31, 9999, 0, 9999},
      {1, 1, 10000, -1, 10000}, {1, 1, -1, -1, -1},
  };
  for (const Case& c : kCases) {
    int year = c.year;
    int bad = 99;
    common::CheckDate(c.month, c.day, year, bad);
    std::string row = std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year);
    EXPECT_EQ(bad, c.bad) << row;
    EXPECT_EQ(year, c.widened) << row;
  }
}

// Both directions: the key of the text, and the text of the key.
TEST_F(Dates, KeysAndTextsInEachFormat) {
  struct Case {
    const char* format;
    const char* text;
    int32_t key;
  };
  const Case kCases[] = {
      {"MM/DD/YY", "03/15/96", 19960315}, {"MM/DD/YY", "03/15/05", 20050315},
      {"MM/DD/YY", "12/31/49", 20491231}, {"MM/DD/YY", "01/02/50", 19500102},
      {"MM/DD/YY", "01/01/50", 19500101}, {"DD/MM/YY", "15/03/96", 19960315},
      {"DD/MM/YY", "29/02/00", 20000229}, {"DD/MM/YY", "01/01/50", 19500101},
      {"YY/MM/DD", "96/03/15", 19960315}, {"YY/MM/DD", "05/03/15", 20050315},
      {"YY/MM/DD", "50/01/01", 19500101},
  };
  for (const Case& c : kCases) {
    common::DateFormat = c.format;
    std::string row = std::string(c.format) + " " + c.text;
    EXPECT_EQ(common::DateKey(c.text), c.key) << row;
    EXPECT_EQ(common::DateText(c.key), c.text) << row;
  }
}

TEST_F(Dates, EmptyTextsAndNoDateKeys) {
  struct Case {
    const char* format;
    const char* text;   // DateKey of it is 19500101
    int32_t key;        // DateText of it is the no-date text
    const char* noDate;
  };
  const Case kCases[] = {
      {"MM/DD/YY", "", 0, "01/01/50"},
      {"MM/DD/YY", "        ", 19491231, "01/01/50"},
      {"DD/MM/YY", "", -5, "01/01/50"},
      {"YY/MM/DD", "   ", 0, "50/01/01"},
      {"YY/MM/DD", "", 19500101, "50/01/01"},
  };
  for (const Case& c : kCases) {
    common::DateFormat = c.format;
    std::string row = std::string(c.format) + " key " + std::to_string(c.key);
    EXPECT_EQ(common::DateKey(c.text), common::kNoDateKey) << row;
    EXPECT_EQ(common::DateText(c.key), c.noDate) << row;
    EXPECT_EQ(common::NoDateText(), c.noDate) << row;
  }
}

// A key of a damaged record that is longer than a date shows its last eight digits.
TEST_F(Dates, KeysLongerThanADateKeepTheirLastEightDigits) {
  const struct {
    const char* format;
    int32_t key;
    const char* text;
  } kCases[] = {{"MM/DD/YY", 119960315, "03/15/96"}, {"DD/MM/YY", 2147483647, "47/36/48"}, {"YY/MM/DD", 300000001, "00/00/01"}};
  for (const auto& c : kCases) {
    common::DateFormat = c.format;
    EXPECT_EQ(common::DateText(c.key), c.text) << c.format << " " << c.key;
  }
}

// A damaged date text in a record still gives an 8-digit key, never a failure.
TEST_F(Dates, OddTextsGiveSomeKey) {
  const char* kTexts[] = {"ab/cd/ef", "1", "12/31", "-9/-9/-9", "99999999999", "\xFF\xFE", "1e/9e/9e"};
  for (const char* text : kTexts) {
    int32_t key = -1;
    EXPECT_NO_THROW(key = common::DateKey(text)) << text;
    EXPECT_GE(key, 0) << text;
    EXPECT_LE(key, 99999999) << text;
  }
}

TEST_F(Dates, DayNumberDifferences) {
  struct Case {
    const char* name;
    int month, day, year;          // the later date
    int earlyMonth, earlyDay, earlyYear;
    double days;
  };
  const Case kCases[] = {
      {"into 1900", 1, 1, 1900, 12, 31, 1899, 1},
      {"over a leap day", 3, 1, 2000, 2, 28, 2000, 2},
      {"1900 has no leap day", 3, 1, 1900, 2, 28, 1900, 1},
      {"two-digit years across the century", 1, 1, 0, 12, 31, 99, 1},
      {"first day counts from 0", 1, 1, 1900, 1, 1, 1899, 365},
      {"a century", 1, 1, 2000, 1, 1, 1900, 36524},
      {"four centuries", 1, 1, 2300, 1, 1, 1900, 146097},
      {"same day", 7, 4, 96, 7, 4, 1996, 0},
  };
  for (const Case& c : kCases) {
    double later = common::DayNumber(c.month, c.day, c.year);
    double earlier = common::DayNumber(c.earlyMonth, c.earlyDay, c.earlyYear);
    EXPECT_EQ(later - earlier, c.days) << c.name;
  }
  EXPECT_EQ(common::DayNumber(1, 1, 1899), 0);
  EXPECT_TRUE(std::isfinite(common::DayNumber(13, -40, 2147483647)));  // not checked, never fails
  EXPECT_TRUE(std::isfinite(common::DayNumber(-2147483647, 0, -2147483647)));
}

TEST_F(Dates, InvoiceAge) {
  struct Case {
    const char* name;
    const char* format;
    const char* today;  // always month/day/year
    const char* date;
    const char* age;
  };
  const Case kCases[] = {
      {"across the new year", "MM/DD/YY", "01/05/00", "12/20/99", "16"},
      {"day-month order", "DD/MM/YY", "01/05/00", "20/12/99", "16"},
      {"year-month-day order", "YY/MM/DD", "01/05/00", "99/12/20", "16"},
      {"over a leap day", "MM/DD/YY", "03/01/00", "02/28/00", "2"},
      {"dated today", "MM/DD/YY", "03/15/96", "03/15/96", "0"},
      {"dated tomorrow", "MM/DD/YY", "03/15/96", "03/16/96", "+1"},
      {"dated a year ahead", "MM/DD/YY", "03/15/96", "03/15/97", "+365"},
  };
  for (const Case& c : kCases) {
    Session session;
    std::string age;
    session.Run([&] {
      common::DateFormat = c.format;
      common::TodayMDY = c.today;
      age = common::DateAge(c.date);
    });
    EXPECT_EQ(age, c.age) << c.name;
    EXPECT_TRUE(session.host.sounds.empty()) << c.name;
  }
}

TEST_F(Dates, InvoiceAgeOfAnImpossibleDate) {
  Session session;
  session.host.Type("{Snap}{Enter}");
  std::string age;
  session.Run([&] {
    common::TodayMDY = "03/15/96";
    age = common::DateAge("02/30/96");
  });
  EXPECT_EQ(age, "0");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(SnapRow(session.host.snapshots[0], 10).find(" ERROR: Invalid Date: "), std::string::npos);
  ASSERT_EQ(session.host.sounds.size(), 1u);
  EXPECT_EQ(session.host.sounds[0], kWarningBeep);
}

// The age of a date text worked out from its parts each time, as SplitDate, CheckDate and
// DayNumber give them: the reading DateAge must keep. bad is set for an impossible date.
std::string AgeFromParts(std::string_view date, const std::string& format, const std::string& today, bool& bad) {
  int month = 0, day = 0, year = 0;
  common::SplitDate(date, format, month, day, year);
  int check = 0;
  common::CheckDate(month, day, year, check);
  bad = check != 0;
  if (bad) return "0";
  int todayMonth = 0, todayDay = 0, todayYear = 0;
  common::SplitDate(today, "MM/DD/YY", todayMonth, todayDay, todayYear);
  const auto age = static_cast<long long>(
      std::trunc(common::DayNumber(todayMonth, todayDay, todayYear) - common::DayNumber(month, day, year)));
  if (age >= 0) return std::to_string(age);
  return "+" + std::to_string(-age).substr(0, 8);
}

// Every third day of the hundred years that two-digit years cover, month ends and leap days, texts
// that are not two digits a part, and impossible dates, in each date format and against todays that
// change between the ages (the first of them seen again after the others), as a list of unpaid
// invoices asks for them.
TEST_F(Dates, InvoiceAgesOverManyDatesAgreeWithTheirParts) {
  std::vector<std::string> todays = {"01/05/00", "03/01/00", "12/31/49", "01/01/50", "02/29/96", "01/05/00", ""};
  const char* kOddTexts[] = {
      "",         "        ", "1/5/00",   " 1/05/00", "1 /05/00", "12/31/9",  "12/20/99 ", "12-20-99",
      "12/20/99x", "+1/+2/+3", "-1/05/00", "1./5./0.", ".5/.5/.5", "ab/cd/ef", "02/30/96", "13/01/95",
      "00/00/00", "04/31/95", "02/29/00", "02/29/01", "31/04/95", "95/02/29", "96/02/29", "99/99/99",
  };
  for (const char* format : {"MM/DD/YY", "DD/MM/YY", "YY/MM/DD"}) {
    std::vector<std::string> dates(std::begin(kOddTexts), std::end(kOddTexts));
    for (int32_t year = 1950; year <= 2049; ++year) {
      for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t day = 1 + (year + month) % 3; day <= 31; day += 3) {
          dates.push_back(common::DateTextIn(year * 10000 + month * 100 + day, format));
        }
        for (int32_t day : {28, 29, 30, 31}) dates.push_back(common::DateTextIn(year * 10000 + month * 100 + day, format));
      }
    }
    struct Expected {
      std::string today, date, age;
      bool bad = false;
    };
    std::vector<Expected> expected;
    size_t boxes = 0;
    for (size_t i = 0; i < dates.size(); ++i) {
      // The same today for runs of dates, then the next one.
      Expected e{.today = todays[(i / 500) % todays.size()], .date = dates[i], .age = {}, .bad = false};
      e.age = AgeFromParts(e.date, format, e.today, e.bad);
      boxes += e.bad ? 1 : 0;
      expected.push_back(std::move(e));
    }
    ASSERT_GT(boxes, 100u) << format;  // the month ends that a month does not have

    Session session;
    std::string answers;
    for (size_t i = 0; i < boxes; ++i) answers += "{Enter}";
    session.host.Type(answers);
    std::vector<std::string> ages;
    session.Run([&] {
      common::DateFormat = format;
      for (const Expected& e : expected) {
        common::TodayMDY = e.today;
        ages.push_back(common::DateAge(e.date));
      }
    });
    ASSERT_EQ(ages.size(), expected.size()) << format;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(ages[i], expected[i].age) << format << " today " << expected[i].today << ": " << expected[i].date;
    }
    // Each impossible date, and only those, beeped and asked.
    EXPECT_EQ(session.host.sounds.size(), boxes) << format;
  }
}

struct FieldCase {
  const char* name;
  const char* format;
  const char* initial;
  const char* keys;  // "{Snap}{Enter}" answers the "INVALID DATE:" box
  const char* text;  // the date text afterwards
  int error;
  int resultKey;
  bool refused;  // the box was shown, with the error beep
};

const FieldCase kFieldCases[] = {
    {"six digits fill the field", "MM/DD/YY", "", "123196", "12/31/96", 0, 0, false},
    {"Enter after a whole date", "MM/DD/YY", "", "022996", "02/29/96", 0, 0, false},
    {"four digits are refused", "MM/DD/YY", "", "1231{Enter}{Snap}{Enter}", "12/31", 1, 0, true},
    {"two digits leave no slash", "MM/DD/YY", "", "12{Enter}{Snap}{Enter}", "12", 1, 0, true},
    {"an impossible day", "MM/DD/YY", "", "023096{Snap}{Enter}", "02/30/96", 1, 0, true},
    {"the box answered with Esc", "MM/DD/YY", "", "1{Enter}{Snap}{Esc}", "1", 1, -27, true},
    {"nothing typed is the empty date", "MM/DD/YY", "", "{Enter}", "", 0, 13, false},
    {"typed and rubbed out", "MM/DD/YY", "", "1{Backspace}{Enter}", "", 0, 13, false},
    {"the no-date text starts empty", "MM/DD/YY", "01/01/50", "{Enter}", "", 0, 13, false},
    {"the other no-date text starts empty", "YY/MM/DD", "50/01/01", "{Enter}", "", 0, 13, false},
    {"typing goes on after a refused date", "MM/DD/YY", "12/31", "96", "12/31/96", 0, 0, false},
    {"Esc becomes F1", "MM/DD/YY", "", "12{Esc}", "12/  /  ", 0, -59, false},
    {"F10 leaves", "MM/DD/YY", "", "{F10}", "  /  /  ", 0, -68, false},
    {"day-month order refuses 29/02/01", "DD/MM/YY", "", "290201{Snap}{Enter}", "29/02/01", 1, 0, true},
    {"day-month order takes 29/02/00", "DD/MM/YY", "", "290200", "29/02/00", 0, 0, false},
    {"day-month order refuses month 13", "DD/MM/YY", "", "011396{Snap}{Enter}", "01/13/96", 1, 0, true},
    {"year-month-day order", "YY/MM/DD", "", "960315", "96/03/15", 0, 0, false},
    {"year-month-day order refuses 31 April", "YY/MM/DD", "", "960431{Snap}{Enter}", "96/04/31", 1, 0, true},
};

TEST_F(Dates, DateField) {
  for (const FieldCase& c : kFieldCases) {
    Session session;
    session.host.Type(c.keys);
    std::string text = c.initial;
    int error = 99;
    int resultKey = 99;
    session.Run([&] {
      common::DateFormat = c.format;
      common::DateField(text, 14, 51, 15, error);
      resultKey = common::ResultKey;
    });
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(resultKey, c.resultKey) << c.name;
    EXPECT_EQ(session.host.snapshots.size(), c.refused ? 1u : 0u) << c.name;
    EXPECT_EQ(session.host.sounds, c.refused ? std::vector<std::vector<Note>>{kErrorBeep}
                                             : std::vector<std::vector<Note>>{})
        << c.name;
  }
}

TEST_F(Dates, DateFieldShowsTheBoxAtRow7Column47) {
  Session session;
  session.host.Type("1231{Enter}{Snap}{Enter}");
  std::string text;
  int error = 0;
  session.Run([&] { common::DateField(text, 14, 51, 15, error); });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  // Columns 45-46: the frame and its inner cell; the text from column 47.
  EXPECT_EQ(SnapRow(session.host.snapshots[0], 7).substr(44), "║  INVALID DATE:   ║" + std::string(16, ' '));
  EXPECT_EQ(SnapRow(session.host.snapshots[0], 14).substr(50, 8), "12/31/  ");
  // The box is gone again; the field keeps its cells.
  EXPECT_EQ(session.host.Line(7), std::string(80, ' '));
  EXPECT_EQ(session.host.Attr(14, 51), 15);
}

TEST(TodayText, FollowsTheDateFormat) {
  const struct {
    const char* format;
    const char* today;
  } kCases[] = {{"MM/DD/YY", "03/04/07"}, {"DD/MM/YY", "04/03/07"}, {"YY/MM/DD", "07/03/04"}, {"", "03/04/07"}};
  for (const auto& c : kCases) {
    testing_support::Session session({2007, 3, 4, 10, 0, 0, 0});
    std::string today;
    session.Run([&] { today = common::TodayTextIn(c.format); });
    EXPECT_EQ(today, c.today) << c.format;
  }
}

}  // namespace
