// Text helpers: case, stripped characters, date and time texts, values of texts.
#include <gtest/gtest.h>

#include "common/console.h"

namespace {

// A letter becomes a capital when no ASCII letter stands before it, so the apostrophe in o'neil
// starts a new word. The byte 84 counts as no letter: it stays as it is, and so does the capital R
// after it.
TEST(TextHelpers, ProperCaseChangesAsciiLettersOnly) {
  const struct {
    const char* in;
    const char* out;
  } kCases[] = {{"o'neil", "O'Neil"}, {"MACDONALD", "Macdonald"}, {"st. JOHN-smith", "St. John-Smith"},
                {"\x8E\x84RGER", "\x8E\x84Rger"}, {"", ""}};
  for (const auto& c : kCases) {
    std::string text = c.in;
    common::ProperCase(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
  EXPECT_EQ(common::UpperCase("m\x81ller"), "M\x81LLER");
}

TEST(TextHelpers, StripCharsKeepsTheRestAtTheFront) {
  std::string phone = "(612) 555-1234";
  // The returned count alone tells where the kept text ends: 4 of the 14 characters go, 10 move to
  // the front, and the size stays 14.
  EXPECT_EQ(common::StripChars(phone, "()- "), 10);
  EXPECT_EQ(phone.substr(0, 10), "6125551234");
  EXPECT_EQ(phone.size(), 14u);
  std::string same = "ABC";
  EXPECT_EQ(common::StripChars(same, ""), 3);
  EXPECT_EQ(same, "ABC");
}

TEST(TextHelpers, DateTexts) {
  const struct {
    const char* text;
    int month, day, year;
  } kCases[] = {{"02/29/96", 2, 29, 1996}, {"12/31/1996", 12, 31, 1996}, {"01/01/00", 1, 1, 1900},
                {"07/04/2049", 7, 4, 2049}, {"ab", 0, 0, 1900}};
  for (const auto& c : kCases) {
    // Started at -1 to show that all three are set even for ab. A year of 00 gives 1900, not 2000.
    int month = -1, day = -1, year = -1;
    common::TextToDate(month, day, year, c.text);
    EXPECT_EQ(month, c.month) << c.text;
    EXPECT_EQ(day, c.day) << c.text;
    EXPECT_EQ(year, c.year) << c.text;
  }
  // The target's length picks the form: 8 takes a two-digit year, 10 a four-digit one (96 becomes
  // 1996), and a target of 6 is left alone.
  std::string eight(8, ' '), ten(10, ' '), six = "XXXXXX";
  common::DateToText(3, 4, 1996, eight);
  common::DateToText(3, 4, 96, ten);
  common::DateToText(3, 4, 1996, six);
  EXPECT_EQ(eight, "03/04/96");
  EXPECT_EQ(ten, "03/04/1996");
  EXPECT_EQ(six, "XXXXXX");
}

TEST(TextHelpers, TimeTexts) {
  std::string five(5, ' '), eight(8, ' ');
  common::TimeToText(9, 5, 7, five);
  common::TimeToText(9, 5, 7, eight);
  EXPECT_EQ(five, "09:05");
  EXPECT_EQ(eight, "09:05:07");
  // The seconds start at 9 so that 13:45 has to clear them; left over, they would make the sum
  // 134509.
  int h = 0, m = 0, s = 9;
  common::TextToTime(h, m, s, "13:45");
  EXPECT_EQ(h * 10000 + m * 100 + s, 134500);
  common::TextToTime(h, m, s, "13:45:59");
  EXPECT_EQ(s, 59);
}

// 1E has no exponent digits, so just the 1 counts; 1e999 stops at the largest double instead of
// infinity.
TEST(TextHelpers, ValueIsTheLeadingNumber) {
  const struct {
    const char* text;
    double value;
  } kCases[] = {{"9999", 9999}, {"  12.5X", 12.5}, {"-3", -3}, {"", 0}, {"abc", 0}, {".05", 0.05},
                {"1E3", 1000}, {"1E", 1}, {"+7", 7}, {"-", 0}, {"1e999", 1.7976931348623157e308}};
  for (const auto& c : kCases) EXPECT_DOUBLE_EQ(common::Value(c.text), c.value) << c.text;
  EXPECT_EQ(common::NumberText(5), " 5");
  EXPECT_EQ(common::NumberText(-5), "-5");
}

}  // namespace
