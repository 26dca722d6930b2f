// Quantity texts and the amount-to-cents rule of the editor.
#include <gtest/gtest.h>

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
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(packing::QuantityText(c.quantity), c.text) << c.quantity;
    EXPECT_EQ(packing::CutAfterFirstDecimal(packing::QuantityText(c.quantity)), c.cut) << c.quantity;
  }
}

}  // namespace
