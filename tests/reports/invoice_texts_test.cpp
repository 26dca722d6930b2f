// The texts of an invoice as the save stores them: amounts in cents, the quantity code, and values
// that do not fit their field.
#include "reports/billing/invoice_texts.h"

#include <gtest/gtest.h>

#include "common/program_state.h"
#include "store/records/record_fields.h"
#include "tests/support/session.h"

namespace {

// Both converters are checked on plain strings, without a session or a record, so a failure here
// lies in the text conversion itself rather than in filling a record.
TEST(InvoiceTexts, MoneyAndQuantityTexts) {
  struct Case {
    bool money;
    const char* typed;
    // For an amount, the expected text fits rounding to thousandths first and to cents second:
    // 12.3449 becomes 12.345 and then 1235, though direct rounding would give 1234. For a quantity
    // with decimals it is a minus sign, the position of the point, then the digits without the
    // point: 12.5 has its point third, giving -3125. Whole quantities are stored plainly.
    const char* stored;
  };
  const Case kCases[] = {
      {true, "1,234.5", "123450"},
      {true, "12.345", "1235"},
      {true, "12.3449", "1235"},
      {true, "12.3451", "1235"},
      {true, "12.344", "1234"},
      {true, "12.3444", "1234"},
      {true, "", "0"},
      {true, ".", "0"},
      {true, "0", "0"},
      {true, "7", "700"},
      {true, "0.995", "100"},
      {true, "7.", "700"},
      {true, "7.5", "750"},
      {true, " 1 234.56 ", "123456"},
      {true, "-12.5", "-1250"},
      {true, "-12.345", "-1235"},  // away from zero, as 12.345
      {false, "3", "3"},
      {false, "3.", "3"},
      {false, "2.5", "-225"},
      {false, "12.5", "-3125"},
      {false, ".5", "-15"},
      {false, "1.234", "-21234"},
      {false, "0.25", "-2025"},
      {false, ".25", "-125"},
      {false, "12.34", "-31234"},
      {false, "123.45", "-412345"},
  };
  for (const Case& c : kCases) {
    // The converters rewrite their argument, so each case works on its own copy of the typed text.
    std::string text = c.typed;
    if (c.money) {
      billing::MoneyTextToCents(text);
    } else {
      billing::QuantityCodeText(text);
    }
    EXPECT_EQ(text, c.stored) << (c.money ? "amount " : "quantity ") << '"' << c.typed << '"';
  }
}

// A small invoice that fits in every field, as the user would type it. Tests overwrite single
// entries to provoke one misfit at a time. Only the first item is filled; an item takes five
// entries, so item 2 starts at 18.
store::InvoiceFieldTable SmallInvoice() {
  store::InvoiceFieldTable fields;
  const std::pair<int, const char*> kTexts[] = {
      {1, "500"},       {2, "7"},         {3, "27"},        {4, "smith, john   "},
      {5, "15/03/96"},  {6, ""},          {7, "Ref-1"},     {8, "Comment one  "},
      {13, "  2.5 "},   {14, "Widget"},   {15, "1,000.00"}, {16, "3"},
      {17, "2,500.00"}, {65, "2500"},     {73, "2500.00"},  {76, ".05"},
      {77, "125"},      {78, "2,625.00"}, {79, "8"},
  };
  for (const auto& [index, text] : kTexts) fields[index] = text;
  return fields;
}

TEST(InvoiceTexts, EveryFieldOfTheRecord) {
  testing_support::Session session;
  // The typed date 15/03/96 depends on this format: read day first it is stored as 19960315.
  common::DateFormat = "DD/MM/YY";
  store::InvoiceFieldTable fields = SmallInvoice();
  store::InvoiceRecord record;
  std::string misfit;
  // Stops the test on failure, since every later check reads the filled record.
  ASSERT_TRUE(billing::FillInvoiceRecord(fields, record, misfit)) << misfit;
  EXPECT_EQ(record.InvNumber, 500);
  EXPECT_EQ(record.InvEmployee, 7);
  EXPECT_EQ(record.InvCustNumber, 27);
  EXPECT_EQ(record.InvCustName, "SMITH, JOHN");
  EXPECT_EQ(record.InvDate, 19960315);
  EXPECT_EQ(record.InvPaidDate, 19500101) << "an empty paid date is no date";
  EXPECT_EQ(record.InvReference, "Ref-1");
  EXPECT_EQ(record.InvComment[0], "Comment one");
  EXPECT_EQ(record.InvItem[0].ItemQuant, -225);
  EXPECT_EQ(record.InvItem[0].ItemDesc, "Widget");
  EXPECT_EQ(record.InvItem[0].ItemPrice, 100000);
  EXPECT_EQ(record.InvItem[0].ItemCat, 3);
  EXPECT_EQ(record.InvItem[0].ItemTotal, 250000);
  // An item left untyped is stored with quantity 0, not treated as a misfit.
  EXPECT_EQ(record.InvItem[1].ItemQuant, 0);
  EXPECT_EQ(record.InvCatTotal[2], 250000);
  EXPECT_EQ(record.InvSubtotal, 250000);
  EXPECT_FLOAT_EQ(record.InvTaxRate, 0.05f);
  EXPECT_EQ(record.InvTax, 12500);
  EXPECT_EQ(record.InvTotal, 262500);
  EXPECT_EQ(record.InvTerms, 8);
  // The texts as the record took them.
  EXPECT_EQ(fields[4], "smith, john");
  EXPECT_EQ(fields[5], "15/03/96") << "the date text is left as typed";
  EXPECT_EQ(fields[6], "");
  // Filling also rewrites the number texts in the table to their stored form, so a filled table no
  // longer holds what was typed.
  EXPECT_EQ(fields[13], "-225");
  EXPECT_EQ(fields[15], "100000");
  EXPECT_EQ(fields[78], "262500");
}

TEST(InvoiceTexts, ValuesThatDoNotFitNameTheirField) {
  testing_support::Session session;
  const struct {
    int index;
    const char* text;
    const char* field;
  } kCases[] = {
      {18, "123.45", "ITEM 2 QUANTITY"},  // a code beyond the 16-bit range
      {13, "40000", "ITEM 1 QUANTITY"},     {2, "32768", "EMPLOYEE NUMBER"},     {79, "-32769", "TERMS"},
      {78, "21474836.48", "INVOICE TOTAL"},  // one cent beyond the largest amount
      {17, "99999999999", "ITEM 1 TOTAL"},  {1, "3000000000", "INVOICE NUMBER"},
  };
  for (const auto& c : kCases) {
    // Starts from a fresh table each time, so the changed entry is the only one that can be named.
    store::InvoiceFieldTable fields = SmallInvoice();
    fields[c.index] = c.text;
    store::InvoiceRecord record;
    std::string misfit;
    EXPECT_FALSE(billing::FillInvoiceRecord(fields, record, misfit)) << c.text;
    EXPECT_EQ(misfit, c.field) << c.text;
  }
  // Parts that fit, summed beyond the largest amount: the twelve category totals (the subtotal),
  // and the subtotal with the tax (the invoice total).
  const struct {
    // Indexes of the entries to overwrite. The sums are taken from these, not from the subtotal
    // and total typed in entries 73 and 78, which stay small here.
    int category1, category2, tax;
    const char* amount1;
    const char* amount2;
    const char* taxText;
    // Empty when the invoice must fit.
    const char* field;
  } kSums[] = {
      {63, 64, 77, "20000000.00", "1474836.48", "0", "SUBTOTAL"},
      {63, 75, 77, "20000000.00", "1474836.48", "0", "SUBTOTAL"},  // category 12 counts too
      {63, 64, 77, "20000000.00", "1474836.47", ".01", "INVOICE TOTAL"},
      {63, 64, 77, "-20000000.00", "-1474836.49", "0", "SUBTOTAL"},
      {63, 64, 77, "20000000.00", "1474836.46", ".01", ""},  // exactly the largest: fits
  };
  for (const auto& c : kSums) {
    store::InvoiceFieldTable fields = SmallInvoice();
    // Without this, its 2500.00 would join the sum and push the exact-limit case over.
    fields[65] = "0";  // its own category 3
    fields[c.category1] = c.amount1;
    fields[c.category2] = c.amount2;
    fields[c.tax] = c.taxText;
    store::InvoiceRecord record;
    std::string misfit;
    EXPECT_EQ(billing::FillInvoiceRecord(fields, record, misfit), *c.field == '\0') << c.amount2 << " " << c.taxText;
    EXPECT_EQ(misfit, c.field) << c.amount2 << " " << c.taxText;
  }
  store::InvoiceFieldTable fields = SmallInvoice();
  // The record takes its total from this text even though subtotal and tax add up to only 2625.00.
  fields[78] = "21474836.47";
  store::InvoiceRecord record;
  std::string misfit;
  EXPECT_TRUE(billing::FillInvoiceRecord(fields, record, misfit)) << "the largest amount fits";
  EXPECT_EQ(record.InvTotal, INT32_MAX);
}

}  // namespace
