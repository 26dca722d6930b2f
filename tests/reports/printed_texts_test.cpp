// The texts of the printed reports: amounts from integer cents, the printer's numeric form, and
// record texts made safe for the printer.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "common/formats.h"
#include "reports/functions/printed_texts.h"

namespace {

constexpr const char* kPictures[] = {"#######.##", "######.##", "########.##", "##,###,###.##", "###,###,###.##",
                                     "$$##,###,###.##", "$###,###,###.##", "#####", "###.#", "#,###,###.##"};

TEST(MoneyText, LaysOutAnAmountAsTheNumericPictureDoes) {
  // Where the amount is exact as an 8-byte real, the picture gives the same text from either.
  std::mt19937_64 random(7);
  // Values around rounding and width limits: 49 and 50 cents lie on either side of the half for a
  // picture without decimals, and 100000000 cents is 1000000.00, one digit too many for
  // "######.##".
  std::vector<int64_t> amounts = {0, 1, -1, 5, 49, 50, -50, 99, 100, 12345, -12345, 99999999, 100000000,
                                  INT32_MAX, INT32_MIN, 123456789012LL, -99999995};
  // The remainder is made signed before the subtraction, so the amounts run from -1000000000000 to
  // 999999999999 cents. The fixed seed repeats the same amounts on each run.
  for (int i = 0; i < 2000; ++i) amounts.push_back(static_cast<int64_t>(random() % 2000000000000ULL) - 1000000000000LL);
  for (const char* picture : kPictures) {
    for (int64_t cents : amounts) {
      EXPECT_EQ(reports::MoneyText(picture, cents), common::FormatNumber(picture, static_cast<double>(cents) / 100.0))
          << picture << " " << cents;
    }
  }
}

// Compares the two routes with each other, a picture read once beforehand against its text, and no
// real number is involved, so the 64-bit limits can be among the amounts.
TEST(MoneyText, HeldInPlaceAsInItsOwnText) {
  // A picture longer than the room in place gives its whole text too.
  std::vector<std::string> pictures(std::begin(kPictures), std::end(kPictures));
  for (const char* more : {"$.##", ".##", "#.##", "$$.##", "##,###.###", ",###.##", "#,#,#,#.##"}) pictures.push_back(more);
  pictures.push_back("Amount: $" + std::string(40, '#') + ".##### in all");
  pictures.push_back(std::string(40, '#') + ".##");
  std::mt19937_64 random(17);
  std::vector<int64_t> amounts = {0, 1, -1, 5, -5, 99, 100, -100, 12345, -99999995, 99999999999LL, INT64_MAX, INT64_MIN};
  for (int i = 0; i < 500; ++i) amounts.push_back(static_cast<int64_t>(random()));
  // Amounts below 100,000.00 either way, because nearly all of the full-range ones above are too
  // wide for the shorter pictures.
  for (int i = 0; i < 500; ++i) amounts.push_back(static_cast<int64_t>(random() % 20000000) - 10000000);
  for (const std::string& text : pictures) {
    const common::NumericPicture picture = common::ReadNumericPicture(text);
    for (int64_t cents : amounts) {
      ASSERT_EQ(reports::MoneyChars(picture, cents).View(), reports::MoneyText(text, cents)) << text << " " << cents;
    }
  }
}

// The expected texts are written out because an 8-byte real can't hold every cent of such totals.
// An amount too wide for its picture is printed whole after a "%": 999,999,999.99 just fits
// "###,###,###.##", and one cent more does not.
TEST(MoneyText, EveryCentOfA64BitTotal) {
  const struct {
    const char* picture;
    int64_t cents;
    const char* shown;
  } kCases[] = {
      {"###,###,###.##", 123456789012345678LL, "%1,234,567,890,123,456.78"},
      {"########.##", INT64_MAX, "%92233720368547758.07"},
      {"########.##", INT64_MIN, "%-92233720368547758.08"},
      {"###,###,###.##", 99999999999LL, "999,999,999.99"},
      {"###,###,###.##", 100000000000LL, "%1,000,000,000.00"},
      {"#######.##", -5, "     -0.05"},
  };
  for (const auto& c : kCases) EXPECT_EQ(reports::MoneyText(c.picture, c.cents), c.shown) << c.cents;
}

TEST(PrintedTexts, NumbersPagesAndAlignedTexts) {
  EXPECT_EQ(reports::NumericForm(101), " 101 ");
  EXPECT_EQ(reports::NumericForm(-5), "-5 ");
  EXPECT_EQ(reports::PageText("Page:", 2), "Page: 2");
  EXPECT_EQ(reports::RightAligned("Shipping", 13), "     Shipping");
  EXPECT_EQ(reports::RightAligned("SALESTAXRATE", 10), "SALESTAXRA") << "a longer text keeps its first characters";
}

TEST(PrintedTexts, BytesBelow32ArePrintedAsBlanks) {
  // The length 11 is given because the text contains a zero byte, where a plain literal would end.
  // Each control byte becomes one blank, so the text keeps its length and the columns after it
  // don't move.
  EXPECT_EQ(reports::PrintableText(std::string("A\x0C" "B\x1B" "P\x0F\x12\x0E" "C\x00\x1F", 11)), "A B P   C  ");
  EXPECT_EQ(reports::PrintableText("\x80\xE9 ~"), "\x80\xE9 ~") << "code page 437 letters are left alone";
}

}  // namespace
