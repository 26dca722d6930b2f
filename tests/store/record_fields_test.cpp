// The text views CustomerFields and InvoiceFields, quantities, amounts and telephones.
#include <gtest/gtest.h>

#include <vector>

#include "common/console.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"
#include "tests/store/record_fixture.h"
#include "tests/support/session.h"

namespace {

// A negative quantity code keeps the place of its decimal point in its first digit: 1 puts the
// point before the remaining digits, 2 after the first of them, 3 after the second. So -225 is
// place 2 with digits 25, shown as 2.5, and -3125 is place 3 with digits 125, shown as 12.5. Zeros
// at the end stay: -1500 gives .500. Codes from zero up are whole numbers.
TEST(RecordFields, QuantitiesAmountsAndTelephones) {
  struct Quantity {
    int16_t code;
    const char* shown;
  };
  for (const Quantity& q : {Quantity{-21234, "1.234"}, Quantity{-1500, ".500"}, Quantity{-225, "2.5"},
                            Quantity{-3125, "12.5"}, Quantity{-15, ".5"}, Quantity{12, "12"}, Quantity{0, "0"}}) {
    EXPECT_EQ(store::QuantityText(q.code), q.shown) << q.code;
  }
  // Amounts drop the zeros at the end of the cents and the zero before the point: 150 becomes 1.5,
  // 100 becomes 1 and 5 becomes .05. INT64_MIN has no positive counterpart in int64_t, so its
  // digits cannot be had by negating it in that type.
  struct Amount {
    int64_t cents;
    const char* shown;
  };
  for (const Amount& a : {Amount{12345, "123.45"}, Amount{150, "1.5"}, Amount{100, "1"}, Amount{5, ".05"},
                          Amount{0, "0"}, Amount{-5, "-.05"}, Amount{-123450, "-1234.5"},
                          Amount{2147483647, "21474836.47"}, Amount{-2147483648LL, "-21474836.48"},
                          Amount{-100, "-1"}, Amount{INT64_MIN, "-92233720368547758.08"}, Amount{1010, "10.1"}}) {
    EXPECT_EQ(store::CentsText(a.cents), a.shown) << a.cents;
  }
  // An area code with a leading zero is held as a negative number, since an integer cannot keep
  // the zero: -12 is 012. An area code of zero shows as dashes, a number of zero as empty text,
  // and a number as short as 123 gets no hyphen.
  struct Phone {
    int16_t area;
    int32_t number;
    const char* areaShown;
    const char* numberShown;
  };
  for (const Phone& p : {Phone{-12, 5551234, "(012)", "555-1234"}, Phone{0, 0, "(---)", ""},
                         Phone{512, 123, "(512)", "123"}}) {
    EXPECT_EQ(store::AreaCodeDisplay(p.area), p.areaShown) << p.area;
    EXPECT_EQ(store::PhoneNumberDisplay(p.number), p.numberShown) << p.number;
  }
}

TEST(RecordFields, CustomerFields) {
  testing_support::Session session;
  store::CustomerRecord record = store_testing::Customer(27, "  O'neil ", "ann");
  record.CustLastSale = 19960315;
  record.CustTotalBusiness = 123456;
  record.CustCity = " Austin";
  record.CustArea1 = -12;
  record.CustPhone1 = 5551234;
  record.CustArea2 = 0;
  record.CustPhone2 = 0;
  record.CustExt1 = "4";
  record.CustComment = "Good ";
  store::CustomerFieldTable fields = store::BuildCustomerFields(record);
  EXPECT_EQ(fields[1], "27");
  EXPECT_EQ(fields[2], "03/15/96");
  EXPECT_EQ(fields[3], "1234.56");
  EXPECT_EQ(fields[4], "O'NEIL");
  EXPECT_EQ(fields[5], "ANN");
  EXPECT_EQ(fields[8], "Austin");
  // The table holds the bare digits, without the parentheses of AreaCodeDisplay, and an area code
  // of zero gives an empty entry 15 instead of dashes.
  EXPECT_EQ(fields[12], "012");
  EXPECT_EQ(fields[13], "555-1234");
  EXPECT_EQ(fields[14], "4");
  EXPECT_EQ(fields[15], "");
  EXPECT_EQ(fields[16], "");
  EXPECT_EQ(fields[18], "Good");
  EXPECT_EQ(fields[19], "");
  EXPECT_EQ(fields[20], "");
  // A total below zero shows as 0 here, although CentsText would write the minus sign. kNoDate is
  // shown as the date it holds, 1 January 1950, not as empty text.
  record.CustTotalBusiness = -1;
  record.CustLastSale = store::kNoDate;
  fields = store::BuildCustomerFields(record);
  EXPECT_EQ(fields[3], "0");
  EXPECT_EQ(fields[2], "01/01/50");
}

TEST(RecordFields, TextsTrimmedOfTheirPadding) {
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {std::string(8, ' '), ""},
      {std::string(67, ' '), ""},
      {std::string(10, ' ') + "a", "a"},
      {"a" + std::string(20, ' '), "a"},
      {"  x  y" + std::string(16, ' '), "x  y"},
      {"12345678", "12345678"},
      {"1234567 ", "1234567"},
      {"Good customer" + std::string(54, ' '), "Good customer"},
  };
  for (const auto& [text, trimmed] : kCases) EXPECT_EQ(store::field_text::Trimmed(text), trimmed) << "\"" << text << "\"";
}

// Blanks in front belong to the result here, unlike in Trimmed. The last case holds the rule that
// a code below the blank is not padding: byte 1 must survive when the blanks behind it go.
TEST(RecordFields, TextsRightTrimmedOfTheirPadding) {
  const std::pair<std::string, std::string> kCases[] = {
      {"", ""},
      {std::string(8, ' '), ""},
      {std::string(67, ' '), ""},
      {std::string(10, ' ') + "a", std::string(10, ' ') + "a"},
      {"a" + std::string(20, ' '), "a"},
      {"  x  y" + std::string(16, ' '), "  x  y"},
      {"12345678", "12345678"},
      {"1234567 ", "1234567"},
      {"\x01" + std::string(9, ' '), "\x01"},
  };
  for (const auto& [text, trimmed] : kCases) {
    EXPECT_EQ(store::field_text::RightTrimmed(text), trimmed) << "\"" << text << "\"";
  }
}

// The total business is laid out from the cents, as the picture lays out its value.
TEST(RecordFields, TotalBusinessAsThePictureShowsIt) {
  testing_support::Session session;
  std::vector<int32_t> totals = {0, 1, 5, 9, 10, 99, 100, 101, 150, 999, 1000, 123456, 2147483647, 2147483600};
  for (int32_t cents = 0; cents < 3000; ++cents) totals.push_back(cents);
  uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    // Unsigned arithmetic wraps at 32 bits, so the fixed seed gives the same totals in each run.
    // The shift by one leaves 31 bits, which keeps the value non-negative as int32_t.
    seed = seed * 1664525u + 1013904223u;
    totals.push_back(static_cast<int32_t>(seed >> 1));
  }
  store::CustomerRecord record = store::BlankCustomerRecord();
  store::CustomerFieldTable fields;
  for (int32_t cents : totals) {
    record.CustTotalBusiness = cents;
    store::BuildCustomerFields(record, fields);
    // The largest total, 21474836.47, fills all eight places before the point in the picture.
    // ASSERT_EQ ends the test at the first difference.
    ASSERT_EQ(fields[3], common::Trim(common::FormatNumber("########.##", cents / 100.0))) << cents;
  }
}

TEST(RecordFields, InvoiceFields) {
  testing_support::Session session;
  store::InvoiceRecord record = store_testing::Invoice(1001, 27, "smith, john", 19960315);
  record.InvEmployee = 4;
  record.InvReference = "PO 55";
  record.InvComment[0] = "  Thank you";
  // Each item takes five entries from 13 on: quantity, description, price, category and total.
  // Code -225 is 2.5, and 2.5 times 19.99 is 49.975, held here as 4998 cents. The second item
  // starts at entry 18.
  record.InvItem[0] = {-225, "Widget", 1999, 1, 4998};
  record.InvItem[1] = {3, "Labor", 2500, 11, 7500};
  record.InvCatTotal[0] = 4998;
  record.InvCat11Total = 7500;
  record.InvCat12Total = 1000;
  record.InvSubtotal = 1;  // recomputed from the categories
  record.InvTaxRate = 0.0625f;
  record.InvTax = 312;
  record.InvTotal = 13810;
  record.InvTerms = 2;
  record.InvSpare1 = 55;
  store::InvoiceFieldTable fields = store::BuildInvoiceFields(record);
  const std::pair<int, const char*> kExpected[] = {
      {1, "1001"},   {2, "4"},       {3, "27"},       {4, "SMITH, JOHN"}, {5, "03/15/96"}, {6, "01/01/50"},
      {7, "PO 55"},  {8, "Thank you"}, {9, ""},     {13, "2.5"},        {14, "Widget"},  {15, "19.99"},
      {16, "1"},     {17, "49.98"},  {18, "3"},       {20, "25"},         {21, "11"},      {22, "75"},
      {23, "0"},     {24, ""},       {63, "49.98"},   {64, "0"},          {73, "134.98"},  {74, "75"},
      {75, "10"},    {76, ".0625"},  {77, "3.12"},    {78, "138.1"},      {79, "2"},       {80, "0"},
      {81, "0"},
  };
  for (const auto& [index, text] : kExpected) EXPECT_EQ(fields[index], text) << "entry " << index;
  // The build also writes the subtotal back into the record: 4998 + 7500 + 1000 = 13498 replaces
  // the 1 set above, so the record passed in does not stay as it was.
  EXPECT_EQ(record.InvSubtotal, 13498);
  // DateFormat is program-wide state that is read while the texts are built, so the table must be
  // built again before the new format shows.
  common::DateFormat = "YY/MM/DD";
  fields = store::BuildInvoiceFields(record);
  EXPECT_EQ(fields[5], "96/03/15");
  EXPECT_EQ(fields[6], "50/01/01");
}

TEST(RecordFields, CustomerFieldsWrittenOverAnotherCustomersTexts) {
  testing_support::Session session;
  store::CustomerRecord first = store::BlankCustomerRecord();
  first.CustNumber = 123456;
  first.CustLastName = "a last name long enough";
  first.CustAddress1 = "an address line of its own storage";
  first.CustComment = "a comment that is long enough too";
  first.CustArea1 = -12;
  first.CustPhone2 = 5551234;
  first.CustTotalBusiness = 1234567;
  store::CustomerRecord second = store::BlankCustomerRecord();
  second.CustNumber = 7;
  second.CustLastName = "li";
  second.CustCity = "  Springfield";
  second.CustTotalBusiness = -5;
  store::CustomerFieldTable fields;
  store::BuildCustomerFields(first, fields);
  // The second build must replace what the first left in the table, also where this customer has
  // nothing to show, as with the address, the comment and the telephone.
  store::BuildCustomerFields(second, fields);
  const store::CustomerFieldTable expected = store::BuildCustomerFields(second);
  for (int i = 1; i <= store::kCustomerFieldCount; ++i) EXPECT_EQ(fields[i], expected[i]) << "entry " << i;
}

TEST(RecordFields, InvoiceFieldsWrittenOverAnotherInvoicesTexts) {
  testing_support::Session session;
  store::InvoiceRecord first = store_testing::Invoice(1001, 27, "a much longer name, with a first", 19960315);
  first.InvComment[2] = "a comment long enough to need storage of its own";
  first.InvItem[4] = {7, "an item with a long description", 1999, 3, 13993};
  first.InvReference = "REF 1";
  store::InvoiceRecord second = store_testing::Invoice(2, 5, "li", 19951231);
  second.InvItem[0] = {1, "Pen", 150, 2, 150};
  second.InvTotal = -5;
  store::InvoiceFieldTable fields;
  store::BuildInvoiceFields(first, fields);
  // The first invoice's fifth item sits in entries 33 to 37 (13 + 4 * 5 = 33). The second invoice
  // has no such item, so those entries must go back to those of a blank item.
  store::BuildInvoiceFields(second, fields);
  const store::InvoiceFieldTable expected = store::BuildInvoiceFields(second);
  for (int i = 1; i <= store::kInvoiceFieldCount; ++i) EXPECT_EQ(fields[i], expected[i]) << "entry " << i;
}

}  // namespace
