// The invoice screen, its customer block and the customer card, as the reports show them.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/formats.h"
#include "reports/functions/printed_texts.h"

#include "reports/control/screens.h"
#include "reports/functions/invoice_screen.h"
#include "store/records/record_files.h"
#include "tests/reports/income_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using testing_support::Session;

TEST(FieldValue, ReadsEveryTextAsValueDoes) {
  std::vector<std::string> texts = {"0", "-0", "5", "-5", ".05", "1.5", "123.45", "-99999.99", "5.", ".", "-", "",
                                    " 12", "+3", "1e3", "12a", "1.2.3", "999999999999999", "9999999999999999",
                                    "0.000000000000001", "123456789.0123456", ".0000000000000001", "00000000000000012"};
  std::mt19937_64 random(11);
  for (int i = 0; i < 5000; ++i) {
    texts.push_back(store::CentsText(static_cast<int64_t>(random() % 20000000000000ULL) - 10000000000000LL));
    texts.push_back(store::CentsText(static_cast<int32_t>(random())));
  }
  for (const std::string& text : texts) {
    const double expected = common::Value(text), got = reports::FieldValue(text);
    EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected)) << "\"" << text << "\"";
  }
}

TEST(FieldCents, WholeCentsTextsAreLaidOutAsTheirValues) {
  std::vector<std::string> texts = {"0", "-0", "-0.00", "5", "-5", ".05", ".5", "1.5", "5.", "123.45", "-99999.99",
                                    "1.234", ".", "-", "", " 12", "+3", "1e3", "999999999999", "9999999999999"};
  std::mt19937_64 random(13);
  for (int i = 0; i < 3000; ++i) texts.push_back(store::CentsText(static_cast<int32_t>(random())));
  for (const std::string& text : texts) {
    int64_t cents = 0;
    if (!reports::FieldCents(text, cents)) continue;
    const double value = common::Value(text);
    EXPECT_EQ(static_cast<double>(cents) / 100.0, value) << "\"" << text << "\"";
    for (const char* picture : {"#######.##", "#,###,###.##", "##,###,###.##"}) {
      EXPECT_EQ(reports::MoneyText(picture, cents), common::FormatNumber(picture, value)) << picture << " \"" << text << "\"";
    }
  }
  const std::pair<const char*, bool> kTaken[] = {{"0", true}, {"-0", false}, {"1.234", false}, {".", false}, {"", false},
                                                 {" 12", false}, {"1e3", false}, {"999999999999", true}, {"9999999999999", false}};
  for (const auto& [text, taken] : kTaken) {
    int64_t cents = 0;
    EXPECT_EQ(reports::FieldCents(text, cents), taken) << "\"" << text << "\"";
  }
}

struct Place {
  int row, col;
  const char* text;
};

void ExpectPlaces(const platform::TestPlatform& host, std::initializer_list<Place> places, const char* what) {
  for (const Place& p : places) {
    EXPECT_EQ(host.Chars(p.row, p.col, static_cast<int>(std::string(p.text).size())), p.text)
        << what << ": row " << p.row << ", column " << p.col;
  }
}

// Shows record recordNumber of the fixture's invoice file; withCustomer adds its customer block.
void ShowInvoice(Session& session, int32_t recordNumber, bool withCustomer) {
  income_test::WriteFixture(session);
  income_test::RunAfterStartUp(session, [&] {
    store::InvoiceRecNo = recordNumber;
    store::LoadInvoiceFields();
    control::ShowScreen(1);
    reports::ShowInvoiceScreen();
    if (withCustomer) {
      store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
      store::FindCustomerByNumber();
      reports::ShowCustomerPanel();
    }
  });
}

TEST(InvoiceScreen, APaidInvoice) {
  Session session;
  ShowInvoice(session, 2, false);  // invoice 101
  ExpectPlaces(session.host,
               {
                   {4, 14, "101"},
                   {4, 47, "3"},
                   {4, 73, "27"},
                   {6, 19, "SMITH, JOHN"},
                   {6, 71, "01/05/96"},
                   {8, 71, "01/20/96"},
                   {12, 15, "    100.00"},  // category 1
                   {13, 15, "     50.00"},  // category 2
                   {14, 15, "          "},  // category 3 is 0: blank
                   {12, 39, "          "},  // category 6
                   {12, 68, "       20.00"},  // category 11
                   {13, 68, "            "},  // category 12
                   {14, 68, "      170.00"},  // sub total
                   {15, 62, ".0500"},
                   {15, 68, "        8.50"},
                   {16, 67, "       178.50"},
               },
               "invoice 101");
  EXPECT_EQ(session.host.Attr(8, 71), 14);
  EXPECT_NE(session.host.Line(23).find("TERMS: NET CASH - 30 DAYS"), std::string::npos);
  EXPECT_EQ(session.host.Attr(23, 1), 31);
}

TEST(InvoiceScreen, AnUnpaidUntaxedInvoiceWithoutEmployee) {
  Session session;
  ShowInvoice(session, 9, false);  // invoice 107: no employee, rate 0
  ExpectPlaces(session.host,
               {
                   {4, 47, "    "},
                   {8, 71, "MM/DD/YY"},
                   {16, 15, "     10.00"},  // category 5
                   {15, 62, "....:"},       // no tax rate over the name
                   {15, 68, "            "},
                   {16, 67, "        10.00"},
               },
               "invoice 107");
  EXPECT_EQ(session.host.Attr(8, 71), 7) << "the date format, dimmed";
}

TEST(InvoiceScreen, TermsLine) {
  // Terms 0 or less, and a number past the ten terms texts (a damaged record), show no terms.
  for (int16_t terms : {0, -3, 11, 32767}) {
    Session session;
    income_test::WriteFixture(session);
    income_test::RunAfterStartUp(session, [&] {
      store::InvoiceRecNo = 2;
      store::LoadInvoiceFields();
      store::InvoiceFields[79] = std::to_string(terms);
      control::ShowScreen(1);
      reports::ShowInvoiceScreen();
    });
    EXPECT_EQ(session.host.Chars(23, 1, 80), std::string(80, ' ')) << terms;
    EXPECT_EQ(session.host.Attr(23, 40), 31) << terms;
  }
}

// A report that shows invoice after invoice shows each straight from its record: every cell, the
// cursor and the colours are those of the invoice's texts on the invoice screen.
TEST(InvoiceScreen, ARecordShowsAsItsTexts) {
  std::vector<store::InvoiceRecord> invoices;
  store::InvoiceRecord invoice = store_testing::Invoice(10045, 271, "smith, john", 19960105, 19960120);
  invoice.InvEmployee = 3;
  invoice.InvReference = "  PO 55   ";
  invoice.InvCatTotal = {10000, 5000, 0, 0, 1, 0, 0, 0, 0, 99999};
  invoice.InvCat11Total = 2000;
  invoice.InvTaxRate = 0.05f;
  invoice.InvTax = 850;
  invoice.InvTotal = 17850;
  invoice.InvTerms = 2;
  invoices.push_back(invoice);
  // Unpaid, no employee, no tax rate or terms, negative amounts, a tax of one cent.
  invoice.InvEmployee = 0;
  invoice.InvPaidDate = store::kNoDate;
  invoice.InvTaxRate = 0;
  invoice.InvTerms = 0;
  invoice.InvCatTotal = {-5, 0, 0, 0, 0, -100000, 0, 0, 0, 0};
  invoice.InvCat12Total = -1;
  invoice.InvTax = 1;
  invoice.InvTotal = -5;
  invoices.push_back(invoice);
  // A name that fills its field, amounts whose sum wraps round as the file's numbers do, a rate of
  // many places, terms past the table, no date at all.
  invoice.InvCustName = "  a name that fills the field w";
  invoice.InvReference = "";
  invoice.InvDate = store::kNoDate;
  invoice.InvCatTotal = {INT32_MAX, INT32_MAX, 0, 0, 0, 0, 0, 0, 0, INT32_MIN};
  invoice.InvCat11Total = INT32_MIN;
  invoice.InvTaxRate = 0.0725f;
  invoice.InvTax = -850;
  invoice.InvTotal = INT32_MIN;
  invoice.InvTerms = 11;
  invoices.push_back(invoice);
  invoice.InvTaxRate = -1.5f;
  invoice.InvTerms = -3;
  invoice.InvEmployee = -7;
  invoices.push_back(invoice);

  for (const char* format : {"MM/DD/YY", "YY/MM/DD"}) {
    Session session;
    income_test::WriteFixture(session);
    income_test::RunAfterStartUp(session, [&] {
      common::DateFormat = format;
      for (size_t i = 0; i < invoices.size(); ++i) {
        control::ShowScreen(1);
        store::InvoiceRecord copy = invoices[i];
        store::BuildInvoiceFields(copy, store::InvoiceFields);
        reports::ShowInvoiceScreen();
        const platform::VideoPage fromTexts = platform::Current().Video();
        const platform::Cursor cursorFromTexts = platform::Current().CursorState();
        control::ShowScreen(2);
        control::ShowScreen(1);
        reports::ShowInvoiceRecord(invoices[i]);
        EXPECT_TRUE(platform::Current().Video() == fromTexts) << format << ", invoice " << i;
        EXPECT_EQ(platform::Current().CursorState().visible, cursorFromTexts.visible) << format << ", invoice " << i;
      }
    });
  }
}

TEST(InvoiceScreen, CustomerBlock) {
  const struct {
    int32_t record;
    Place places[5];
  } kCases[] = {
      // Customer 27 with telephone (217) 555-1234.
      {2,
       {{6, 19, "SMITH, JOHN                   "},
        {7, 19, "12 ELM STREET"},
        {9, 19, "SPRINGFIELD, IL 62701"},
        {10, 20, "217"},
        {10, 25, "555-1234"}}},
      // Customer 31: the area code written 012 is not shown here; no state.
      {4,
       {{6, 19, "JONES, MARY"},
        {7, 19, "                              "},
        {8, 19, "4 OAK AVENUE"},
        {9, 19, "DECATUR,    62521"},
        {10, 20, "   "}}},
      // Customer 99 is not on file.
      {9,
       {{6, 19, "(CASH CUSTOMER)"},
        {7, 19, "                              "},
        {8, 19, "(Address NOT In Customer File)"},
        {9, 19, "                              "},
        {4, 73, "99"}}},
  };
  for (const auto& c : kCases) {
    Session session;
    ShowInvoice(session, c.record, true);
    for (const Place& p : c.places) {
      EXPECT_EQ(session.host.Chars(p.row, p.col, static_cast<int>(std::string(p.text).size())), p.text)
          << "record " << c.record << ": row " << p.row << ", column " << p.col;
    }
  }
}

// The customer block of the statements, which show it for every invoice they print: names in
// capitals, the city line's comma and blanks, what is left out (a ZIP code "0", an area code or
// telephone of 0 or less, a customer number of 0, a blank city), and names cut to the block's width.
TEST(InvoiceScreen, CustomerBlockOfEachKindOfRecord) {
  struct Case {
    const char* what;
    store::CustomerRecord customer;
    const char* number;   // row 4 from column 73, 7 cells
    const char* rows[4];  // rows 6 to 9 from column 19, 30 cells each
    const char* area;     // row 10 from column 20, 3 cells
    const char* phone;    // row 10 from column 25, 8 cells
  };
  auto customer = [](int32_t number, const char* last, const char* first, const char* address1,
                     const char* address2, const char* city, const char* state, const char* zip, int16_t area,
                     int32_t phone) {
    store::CustomerRecord c = income_test::Customer(number, last, first, address1, address2, city, state, zip);
    c.CustArea1 = area;
    c.CustPhone1 = phone;
    return c;
  };
  const Case kCases[] = {
      {"every field", customer(5, "  o'neil  ", "ann ", "12 Elm Street  ", "Suite 4", " Austin ", "TX", " 78701 ", 512, 5551234),
       "5      ",
       {"O'NEIL, ANN                   ", "12 Elm Street                 ", "Suite 4                       ",
        "Austin, TX 78701              "},
       "512",
       "555-1234"},
      {"no first name, state or ZIP code", customer(6, "smith", "", "", "  4 Oak Ave", "Decatur", "  ", "0", -12, 123),
       "6      ",
       {"SMITH                         ", "                              ", "  4 Oak Ave                   ",
        "Decatur,                      "},
       "   ",
       "123     "},
      {"long texts, no city, number 0",
       customer(0, "abcdefghijklmnopqrstuvwxyz0123456789", "first", "a long first address line, 40 chars....",
                "", "", "NY", "10001", 0, 0),
       "       ",
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "a long first address line, 40 ", "                              ",
        "                              "},
       "   ",
       "        "},
  };
  Session session;
  income_test::WriteFixture(session);
  income_test::RunAfterStartUp(session, [&] {
    for (const Case& c : kCases) {
      control::ShowScreen(1);
      store::CustomerBuffer = c.customer;
      store::FileStatus = 0;
      reports::ShowCustomerPanel();
      const platform::TestPlatform& host = session.host;
      EXPECT_EQ(host.Chars(4, 73, 7), c.number) << c.what;
      for (int row = 6; row <= 9; ++row) EXPECT_EQ(host.Chars(row, 19, 30), c.rows[row - 6]) << c.what << ", row " << row;
      EXPECT_EQ(host.Chars(10, 20, 3), c.area) << c.what;
      EXPECT_EQ(host.Chars(10, 25, 8), c.phone) << c.what;
      EXPECT_EQ(store::CustomerBuffer.CustLastName, c.customer.CustLastName) << c.what << ": the record stays as read";
    }
  });
}

// The directories show each customer straight from its record: every cell and the cursor are
// those of the customer's texts on the card.
TEST(CustomerCard, ARecordShowsAsItsTexts) {
  std::vector<store::CustomerRecord> customers;
  store::CustomerRecord c = store_testing::Customer(27, "  o'neil", "ann");
  c.CustLastSale = 19960315;
  c.CustTotalBusiness = 123456;
  c.CustAddress1 = "12 Elm Street";
  c.CustCity = " Austin";
  c.CustState = "TX";
  c.CustZip = "78701";
  c.CustArea1 = 512;
  c.CustPhone1 = 5551234;
  c.CustExt1 = "12";
  c.CustComment = "  Good customer  ";
  customers.push_back(c);
  // No sale, no telephones, a negative total, an area code written with its leading zero, a short
  // and a negative number.
  c.CustLastSale = store::kNoDate;
  c.CustTotalBusiness = -5;
  c.CustArea1 = -12;
  c.CustPhone1 = 123;
  c.CustArea2 = 0;
  c.CustPhone2 = -5551234;
  c.CustFirstName = "";
  customers.push_back(c);
  c.CustLastName = std::string(30, 'x');
  c.CustTotalBusiness = INT32_MAX;
  c.CustPhone1 = 0;
  customers.push_back(c);
  // The card of the receivable labels for an invoice whose customer is not on file: a blank record
  // with the invoice's name and the note in the first address line.
  store::CustomerRecord missing = store::BlankCustomerRecord();
  missing.CustLastName = "(CASH CUSTOMER)";
  missing.CustAddress1 = "Address NOT In Customer File";
  customers.push_back(missing);

  Session session;
  income_test::WriteFixture(session);
  income_test::RunAfterStartUp(session, [&] {
    for (size_t i = 0; i < customers.size(); ++i) {
      control::ShowScreen(6);
      store::CustomerBuffer = customers[i];
      store::BuildCustomerFields(store::CustomerBuffer, store::CustomerFields);
      reports::ShowCustomerCard();
      const platform::VideoPage fromTexts = platform::Current().Video();
      control::ShowScreen(2);
      control::ShowScreen(6);
      reports::ShowCustomerRecordCard(customers[i]);
      EXPECT_TRUE(platform::Current().Video() == fromTexts) << "customer " << i;
      EXPECT_FALSE(platform::Current().CursorState().visible) << "customer " << i;
    }
  });
}

TEST(CustomerCard, EveryField) {
  Session session;
  income_test::WriteFixture(session);
  income_test::RunAfterStartUp(session, [] {
    store::CustomerRecNo = 3;  // customer 31
    store::LoadCustomerFields();
    control::ShowScreen(6);
    reports::ShowCustomerCard();
  });
  ExpectPlaces(session.host,
               {
                   {4, 13, "31"},
                   {4, 39, "        "},  // no last sale
                   {4, 67, "         0.00"},
                   {6, 40, "JONES"},
                   {7, 40, "MARY"},
                   {9, 40, "4 OAK AVENUE"},
                   {10, 40, "DECATUR"},
                   {11, 43, "62521"},
                   {13, 11, "012"},  // written with its leading zero
               },
               "customer 31");
  EXPECT_EQ(session.host.Attr(4, 13), 15);
  EXPECT_EQ(session.host.Attr(6, 40), 14);
}

}  // namespace
