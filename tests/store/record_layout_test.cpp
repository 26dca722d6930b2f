// The customer and invoice records byte for byte, and their index keys.
#include <gtest/gtest.h>

#include <cstring>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/records/record_keys.h"
#include "tests/store/index_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using store_testing::Le16;
using store_testing::Le32;

// A record of blanks and zero bytes with values placed at their offsets by hand.
struct Bytes {
  // Bytes that no call below places stay zero, so a field the record leaves at 0 needs no entry,
  // while a text field has to be placed even when it is empty.
  explicit Bytes(size_t size) : text(size, '\0') {}
  // Writes over the bytes from offset on and returns the object for chaining. The replaced length
  // equals the value's length, so the size stays fixed as long as the value ends within the
  // record; a value running past the end would lengthen the text and the comparison would fail.
  Bytes& At(size_t offset, const std::string& value) {
    text.replace(offset, value.size(), value);
    return *this;
  }
  // Fills the whole width: a shorter value is padded with blanks, a longer one is cut. An empty
  // value gives a field of blanks, which is not the same as the zero bytes of an untouched one.
  Bytes& Text(size_t offset, size_t width, const std::string& value) {
    std::string field = value;
    field.resize(width, ' ');
    return At(offset, field);
  }
  std::string text;
};

// The fields lie back to back without alignment: the 15 characters at 154 end at 169, so the
// 16-bit CustArea1 starts at an odd offset. The number fields hold different values, so two
// swapped fields would show.
TEST(RecordLayout, CustomerFieldsLieAtTheirOffsets) {
  store::CustomerRecord record = store::BlankCustomerRecord();
  record.CustNumber = 27;
  record.CustLastSale = 19940315;
  record.CustTotalBusiness = -150;
  record.CustLastName = "Smith";
  record.CustFirstName = "John";
  record.CustAddress1 = "12 Elm Street";
  record.CustAddress2 = "Suite 4";
  record.CustCity = "Springfield";
  record.CustState = "IL";
  record.CustZip = "62704";
  record.CustAddress3 = "USA";
  record.CustArea1 = -12;
  record.CustPhone1 = 5551234;
  record.CustExt1 = "12";
  record.CustArea2 = 217;
  record.CustPhone2 = 5550000;
  record.CustExt2 = "x9";
  record.CustComment = "Pays on time";
  // Eight different bytes, so that a changed order or a shortened copy is noticed.
  record.reserved = {1, 2, 3, 4, 5, 6, 7, 8};
  Bytes expected(268);
  expected.At(0, Le32(27)).At(4, Le32(19940315)).At(8, Le32(static_cast<uint32_t>(-150)));
  expected.Text(12, 30, "Smith").Text(42, 20, "John").Text(62, 30, "12 Elm Street").Text(92, 30, "Suite 4");
  expected.Text(122, 20, "Springfield").Text(142, 2, "IL").Text(144, 10, "62704").Text(154, 15, "USA");
  expected.At(169, Le16(static_cast<uint16_t>(-12))).At(171, Le32(5551234)).Text(175, 6, "12");
  expected.At(181, Le16(217)).At(183, Le32(5550000)).Text(187, 6, "x9").Text(193, 67, "Pays on time");
  // The last byte is written in hex because 8 is not an octal digit.
  expected.At(260, std::string("\1\2\3\4\5\6\7\x08", 8));
  EXPECT_EQ(store_testing::Bytes(record), expected.text);

  auto bytes = store::EncodeCustomerRecord(record);
  store::CustomerRecord back = store::DecodeCustomerRecord(bytes);
  // The round trip is compared as encoded bytes, which covers each field that the encoding writes.
  EXPECT_EQ(store::EncodeCustomerRecord(back), bytes);
  // Decoding keeps the padding: the 5 letters come back with 25 blanks, the full width of 30.
  EXPECT_EQ(back.CustLastName, std::string("Smith") + std::string(25, ' '));
  EXPECT_EQ(back.CustArea1, -12);
}

// An item takes 2 + 30 + 4 + 2 + 4 = 42 bytes, so the ten items run from 310 to 730, and the ten
// category totals from there to 770. Only the first and last of each are filled, which fixes both
// the start and the stride.
TEST(RecordLayout, InvoiceFieldsLieAtTheirOffsets) {
  store::InvoiceRecord record = store::BlankInvoiceRecord();
  record.InvNumber = 1001;
  record.InvEmployee = 3;
  record.InvCustNumber = 27;
  record.InvCustName = "SMITH, JOHN";
  record.InvDate = 19940315;
  record.InvPaidDate = 19500101;
  record.InvReference = "PO 55";
  record.InvComment = {"first", "", "", "", "fifth"};
  record.InvItem[0] = {-225, "Widget", 1999, 1, 4998};
  record.InvItem[9] = {7, "Last line", 100, 12, 700};
  record.InvCatTotal[0] = 4998;
  record.InvCatTotal[9] = 11;
  record.InvSubtotal = 5709;
  record.InvCat11Total = 0;
  record.InvCat12Total = 700;
  record.InvTaxRate = 0.05f;
  record.InvTax = 250;
  record.InvTotal = 5959;
  record.InvTerms = 2;
  record.InvSpare1 = -7;
  record.InvSpare2 = 9;
  Bytes expected(804);
  expected.At(0, Le32(1001)).At(4, Le16(3)).At(6, Le32(27)).Text(10, 30, "SMITH, JOHN");
  expected.At(40, Le32(19940315)).At(44, Le32(19500101)).Text(48, 12, "PO 55");
  expected.Text(60, 50, "first").Text(110, 50, "").Text(160, 50, "").Text(210, 50, "").Text(260, 50, "fifth");
  // Blanks the descriptions of all ten items first; the texts of items 0 and 9 must be placed
  // after this loop or they would be wiped.
  for (int k = 0; k < 10; ++k) expected.Text(310 + 42 * static_cast<size_t>(k) + 2, 30, "");
  expected.At(310, Le16(static_cast<uint16_t>(-225))).Text(312, 30, "Widget").At(342, Le32(1999));
  expected.At(346, Le16(1)).At(348, Le32(4998));
  // Item 9 starts at 310 + 9 * 42 = 688.
  expected.At(688, Le16(7)).Text(690, 30, "Last line").At(720, Le32(100)).At(724, Le16(12)).At(726, Le32(700));
  // Nothing is placed at 774, since InvCat11Total is 0 and the expected bytes there are zero
  // already.
  expected.At(730, Le32(4998)).At(766, Le32(11)).At(770, Le32(5709)).At(778, Le32(700));
  // The bits are 0x3D4CCCCD, stored low byte first.
  expected.At(782, std::string("\xCD\xCC\x4C\x3D", 4));  // 0.05 as a single
  expected.At(786, Le32(250)).At(790, Le32(5959)).At(794, Le16(2)).At(796, Le32(static_cast<uint32_t>(-7)));
  expected.At(800, Le32(9));
  EXPECT_EQ(store_testing::Bytes(record), expected.text);

  auto bytes = store::EncodeInvoiceRecord(record);
  EXPECT_EQ(store::EncodeInvoiceRecord(store::DecodeInvoiceRecord(bytes)), bytes);
}

TEST(RecordKeys, InvoiceNameKeys) {
  store::InvoiceRecord smith = store_testing::Invoice(1, 27, "Smith, John", 19940315);
  // The parts are 11 name characters in capitals, 2 digits, 8 digits and 4 record bytes, 25 in
  // all, so 9 blanks fill the key to 34.
  EXPECT_EQ(store::InvoiceNameKey(smith, 12), std::string("SMITH, JOHN2719940315") + Le32(12) + std::string(9, ' '));
  // A long name is cut to 16 characters; trailing blanks of the cut go.
  store::InvoiceRecord longName = store_testing::Invoice(1, 5, "VANDERBILT-JONES, ANNE", 20010102);
  EXPECT_EQ(store::InvoiceNameKey(longName, 1),
            std::string("VANDERBILT-JONES520010102") + Le32(1) + std::string(5, ' '));
  store::InvoiceRecord spaced = store_testing::Invoice(1, 5, "ABC, DEF        X", 20010102);
  // The X is the 17th character and is cut off; the 8 blanks left before it are dropped, so the
  // customer number follows the F directly.
  EXPECT_EQ(store::InvoiceNameKey(spaced, 1).substr(0, 9), "ABC, DEF5");
  // Two invoices of one customer on one day differ only in their record bytes.
  EXPECT_NE(store::InvoiceNameKey(smith, 12), store::InvoiceNameKey(smith, 13));
  // Six-digit customer numbers still leave room for all four record bytes.
  store::InvoiceRecord wide = store_testing::Invoice(1, 999999, "ABCDEFGHIJKLMNOPQR", 19991231);
  // 16 + 6 + 8 + 4 is exactly 34. The two record numbers differ only in their highest byte, which
  // is stored last, so losing one byte of the key would make them equal.
  EXPECT_NE(store::InvoiceNameKey(wide, 0x01000001), store::InvoiceNameKey(wide, 0x02000001));
  // The erased keys, and the erased record's own key is the same.
  std::string erased = std::string("ERASED|RECORD-119500101") + Le32(300) + std::string(7, ' ');
  // The name is followed by customer number -1 and date 19500101: 13 + 2 + 8 + 4 bytes, then 7
  // blanks.
  EXPECT_EQ(store::ErasedInvoiceNameKey(300), erased);
  EXPECT_EQ(store::InvoiceNameKey(store_testing::ErasedInvoice(), 300), erased);
  EXPECT_EQ(store::NumberKeyOf(300), Le32(300));
}

// The numbers of a name key are their decimal texts with the sign, whatever the record holds, and
// what passes 34 bytes is cut.
TEST(RecordKeys, InvoiceNameKeysOfOddNumbers) {
  struct Case {
    int32_t customer, date;
    const char* digits;
  };
  // The numbers have no fixed width and no separator, so two zeros give just "00". The last row is
  // the smallest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
  const Case kCases[] = {
      {0, 0, "00"},
      {-1, -19500101, "-1-19500101"},
      {2147483647, 99991231, "214748364799991231"},
      {-2147483647 - 1, -2147483647 - 1, "-2147483648-2147483648"},
  };
  for (const Case& c : kCases) {
    store::InvoiceRecord record = store_testing::Invoice(1, c.customer, "AB", c.date);
    // Appends more blanks than needed and cuts at 34. The longest row takes 2 + 22 + 4 = 28 bytes
    // and keeps 6 blanks.
    std::string expected = (std::string("AB") + c.digits + Le32(7) + std::string(34, ' ')).substr(0, 34);
    EXPECT_EQ(store::InvoiceNameKey(record, 7), expected) << c.digits;
  }
}

TEST(RecordKeys, CustomerNameKeysSortByNameThenNumberAndFollowTheTypedName) {
  std::string smith7 = store::CustomerNameKey(store_testing::Customer(7, "Smith"));
  std::string smith12 = store::CustomerNameKey(store_testing::Customer(12, "SMITH"));
  std::string smithers = store::CustomerNameKey(store_testing::Customer(1, "Smithers"));
  // The name is put in capitals and padded to 26 characters, then the number follows as 8 digits.
  EXPECT_EQ(smith7, std::string("SMITH") + std::string(21, ' ') + "00000007");
  // The leading zeros make text order follow number order; without them "7" would sort after "12".
  EXPECT_LT(smith7, smith12);
  // The blank after SMITH sorts before the E of SMITHERS, so the name decides before the lower
  // number 1 is looked at.
  EXPECT_LT(smith12, smithers);
  // A typed name padded with blanks lies before every customer of that name.
  EXPECT_LT(store_testing::Padded("SMITH"), smith7);
  EXPECT_GT(store_testing::Padded("SMITHA"), smith12);
}

}  // namespace
