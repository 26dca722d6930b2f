// Quantity texts and the amount-to-cents rule of the editor.
#include <gtest/gtest.h>

#include <optional>

#include "packing/amount_texts.h"

namespace {

TEST(PriceTextToCents, Cases) {
  struct Case {
    const char* text;
    const char* cents;
  };
  const Case kCases[] = {
      {"   37.02", "   3702"},  // a "######.##" field text keeps its leading blanks
      {"12", "1200"},
      {"12.", "1200"},
      {"1234.5", "123450"},
      {"0.05", "005"},
      {"12.344", "1234"},  // rounding beyond two decimals: "4" is not above "44"
      {"12.345", "1235"},  // "5" is
      {"12.3440", "1234"},
      {"12.3450", "1235"},
      {"12.3449", "1235"},  // the third and fourth decimals compare as text, not as a rounding
      {"999999.99", "99999999"},
  };
  for (const Case& c : kCases) {
    std::string text = c.text;
    packing::PriceTextToCents(text);
    EXPECT_EQ(text, c.cents) << c.text;
  }
}

TEST(QuantityText, ShortestTextWithoutLeadingZero) {
  struct Case {
    float quantity;
    const char* text;
    const char* cut;  // at most one decimal, as the quantity field and the printed list take it
  };
  const Case kCases[] = {
      {3.0f, "3", "3"},      {2.25f, "2.25", "2.2"}, {2.2f, "2.2", "2.2"},   {0.5f, ".5", ".5"},
      {-0.5f, "-.5", "-.5"}, {120.0f, "120", "120"}, {99999.0f, "99999", "99999"},
      // Plain decimals, never an exponent, whose cut keeps the value's size.
      {1e7f, "10000000", "10000000"},
      {1e-5f, ".00001", ".0"},
      {123456.5f, "123456.5", "123456.5"},
      {3.4028235e38f, "340282350000000000000000000000000000000", "340282350000000000000000000000000000000"},
      {1.5e20f, "150000000000000000000", "150000000000000000000"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(packing::QuantityText(c.quantity), c.text) << c.quantity;
    EXPECT_EQ(packing::ShownQuantity(c.quantity), c.cut) << c.quantity;
  }
}

TEST(AmountValue, TextsAsTheUserMeansThemOrNone) {
  struct Case {
    const char* text;
    bool dollarAllowed;
    std::optional<double> value;
  };
  const Case kCases[] = {
      {"", true, 0.0},           {"   ", true, 0.0},         {"12", true, 12.0},
      {" 12.5 ", true, 12.5},    {"12.", true, 12.0},        {".5", true, 0.5},
      {"1,234", true, 1234.0},   {"1,234.56", true, 1234.56}, {"12,345,678", true, 12345678.0},
      {"$5", true, 5.0},         {"$1,234.5", true, 1234.5},  {" $ 5", true, std::nullopt},
      {"$5", false, std::nullopt}, {"1,000", false, 1000.0},
      // Anything else is refused, never read as another amount.
      {"1,2", true, std::nullopt},   {"1234,567", true, std::nullopt}, {",123", true, std::nullopt},
      {"1,,234", true, std::nullopt}, {"1,234,", true, std::nullopt},  {"1.234,5", true, std::nullopt},
      {"5$", true, std::nullopt},    {"$$5", true, std::nullopt},      {"$", true, std::nullopt},
      {".", true, std::nullopt},     {"5x", true, std::nullopt},       {"1.2.3", true, std::nullopt},
      {"-3", true, std::nullopt},    {"1e5", true, std::nullopt},      {"1 234", true, std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(packing::AmountValue(c.text, c.dollarAllowed), c.value) << '"' << c.text << '"' << c.dollarAllowed;
  }
}

}  // namespace
