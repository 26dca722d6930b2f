// The invoice form's reading of amounts and quantities, the line totals and the checks of the
// totals against their fields.
#include "invoicing/invoice_values.h"

#include <gtest/gtest.h>

#include <optional>

#include "store/records/record_fields.h"

namespace {

using invoicing::ParseCents;
using invoicing::ParseQuantity;

// An empty field counts as zero, while text that is not an amount gives nullopt, so the two stay
// apart. A third decimal is rounded to the cent: 12.345 becomes 1235 and 12.344 becomes 1234.
TEST(InvoiceValues, AmountsTyped) {
  struct Case {
    const char* text;
    std::optional<int64_t> cents;
  };
  const Case kCases[] = {
      {"", 0},
      {"10", 1000},
      {"10.00", 1000},
      {"1,234.5", 123450},
      {".25", 25},
      {"-3", -300},
      {" 7 ", 700},
      {"12.345", 1235},
      {"12.344", 1234},
      {"21474836.47", 2147483647},
      {"1.2.3", std::nullopt},
      {"abc", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e5", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(ParseCents(c.text), c.cents) << c.text;
  // ParseCents itself returns amounts beyond 32 bits; FitsMoney draws the limit. 2147483648 cents
  // is one too many, while the negative limit reaches one cent further, to -2147483648.
  EXPECT_FALSE(invoicing::FitsMoney(*ParseCents("21474836.48")));
  EXPECT_TRUE(invoicing::FitsMoney(*ParseCents("-21474836.48")));
}

TEST(InvoiceValues, QuantitiesInTheFractionalCode) {
  struct Case {
    const char* text;
    std::optional<int16_t> code;
  };
  // Whole quantities are their own code. One with decimals is negative: its first digit is one
  // more than the count of digits before the point, and the typed digits follow. So 12.5 gives 3
  // and 125, or -3125, while 0.25 and .25 differ. Codes must fit 16 bits, which rules out 1.2345
  // (it would need -212345).
  const Case kCases[] = {
      {"", 0},
      {"3", 3},
      {"3.", 3},
      {"2.5", -225},
      {"12.5", -3125},
      {".5", -15},
      {"0.25", -2025},
      {".25", -125},
      {"1.234", -21234},
      {"12.34", -31234},
      {"32767", 32767},
      {"32768", std::nullopt},
      {"123.45", std::nullopt},
      {"1.2345", std::nullopt},
      {"-2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"x", std::nullopt},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseQuantity(c.text), c.code) << c.text;
    // A code with decimals reads back as the quantity typed.
    if (c.code && *c.code < 0) {
      // Whole numbers are left out because their text is not always kept: "3." and "3" share the
      // code 3.
      EXPECT_EQ(store::QuantityText(*c.code), c.text) << c.text;
    }
  }
}

TEST(InvoiceValues, LineTotalsRoundHalfAwayFromZero) {
  struct Case {
    int16_t quantity;
    int64_t price;
    int64_t total;
  };
  // The code -15 means .5, so a price of 333 gives 166.5 and rounds to 167, and -333 gives -167.
  // The last case needs a 64-bit result.
  const Case kCases[] = {
      {2, 1000, 2000},    {-225, 1000, 2500}, {-15, 333, 167},
      {-21234, 100, 123}, {-15, -333, -167},  {32767, 2147483647, int64_t{32767} * 2147483647},
  };
  for (const Case& c : kCases) EXPECT_EQ(invoicing::LineTotal(c.quantity, c.price), c.total) << c.quantity;
}

TEST(InvoiceValues, TotalsByCategoryTaxAndWhatDoesNotFit) {
  store::InvoiceRecord invoice = store::BlankInvoiceRecord();
  invoice.InvTaxRate = 0.05f;
  invoice.InvItem[0] = {2, "A", 1000, 1, 2000};
  invoice.InvItem[1] = {1, "B", 500, 12, 500};  // not taxed
  invoice.InvItem[2] = {1, "C", 300, 11, 300};
  invoice.InvItem[3] = {1, "D", 100, 1, 100};
  // Thirteen places let categories 1 to 12 be their own index; place 0 is unused.
  std::array<bool, 13> taxable{};
  for (int k = 1; k <= 11; ++k) taxable[static_cast<size_t>(k)] = true;
  const invoicing::InvoiceTotals totals = invoicing::WorkOutTotals(invoice, taxable);
  // Lines A and D share category 1: 2000 + 100.
  EXPECT_EQ(totals.category[1], 2100);
  EXPECT_EQ(totals.category[11], 300);
  EXPECT_EQ(totals.category[12], 500);
  EXPECT_EQ(totals.subtotal, 2900);
  EXPECT_EQ(totals.tax, 120);  // 5 % of 2,400
  EXPECT_EQ(totals.total, 3020);
  // An empty answer means that everything fits, and the totals have then been stored in the
  // record. Category 1 goes to InvCatTotal[0], one place lower than its number, and category 12
  // has its own field.
  EXPECT_EQ(invoicing::FitTotals(totals, invoice), "");
  EXPECT_EQ(invoice.InvCatTotal[0], 2100);
  EXPECT_EQ(invoice.InvCat12Total, 500);
  EXPECT_EQ(invoice.InvTotal, 3020);

  // Two lines of 20,000,000.00 in one category: each line fits, their category does not.
  invoice.InvItem[0] = {1, "A", 2000000000, 2, 2000000000};
  invoice.InvItem[1] = {1, "B", 2000000000, 2, 2000000000};
  EXPECT_EQ(invoicing::FitTotals(invoicing::WorkOutTotals(invoice, taxable), invoice), "CATEGORY 2 TOTAL");
  // In two categories: the sub total does not fit.
  invoice.InvItem[1].ItemCat = 3;
  // Each category now holds 2,000,000,000, which fits, but the sub total passes 4,000,000,000.
  EXPECT_EQ(invoicing::FitTotals(invoicing::WorkOutTotals(invoice, taxable), invoice), "SUB TOTAL");
  // One line of 21,000,000.00 fits with its sub total, not with its tax.
  invoice.InvItem[0] = {1, "A", 2100000000, 2, 2100000000};
  // Line B has to go, or the sub total would still be the first not to fit. The tax of 105,000,000
  // then lifts the total to 2,205,000,000, above 2,147,483,647.
  invoice.InvItem[1] = {};
  invoice.InvItem[2] = {};
  invoice.InvItem[3] = {};
  EXPECT_EQ(invoicing::FitTotals(invoicing::WorkOutTotals(invoice, taxable), invoice), "INVOICE TOTAL");
}

}  // namespace
