// The aged receivables and the receivables list of kvdata list on the fixture of lists_fixture.h:
// each invoice in the band of its age on either side of 30, 60 and 90 days, the day after counted
// as 0 days, names with a comma and a quote quoted, and the sums of both lists against the unpaid
// invoices themselves.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "store/csv/csv.h"
#include "store/lists/aged_receivables.h"
#include "store/lists/invoice_age.h"
#include "tests/store/lists_fixture.h"

namespace {

using store_testing::Kvdata;
using store_testing::ToolRun;

int64_t Cents(const std::string& money) {
  const size_t point = money.find('.');
  const bool negative = money.starts_with("-");
  int64_t units = std::stoll(money.substr(0, point));
  int64_t cents = std::stoll(money.substr(point + 1));
  return units * 100 + (negative ? -cents : cents);
}

std::vector<store::CsvRow> Rows(const ToolRun& run) { return store::ParseCsv(run.out).rows; }

TEST(ListsAging, AgesOnEitherSideOfEachBandAndTheDayAfter) {
  const struct {
    int32_t invoiceDate, day;
    int64_t age;
    int band;
  } kCases[] = {
      {20260531, 20260630, 30, 0},  {20260530, 20260630, 31, 1}, {20260501, 20260630, 60, 1},
      {20260430, 20260630, 61, 2},  {20260401, 20260630, 90, 2}, {20260331, 20260630, 91, 3},
      {20260701, 20260630, -1, 0},  {19991220, 20000105, 16, 0},  // across the century, as DateAge
      {20000228, 20000301, 2, 0},   {20260231, 20260630, 0, 0},   // an impossible date is 0 days old
  };
  for (const auto& c : kCases) {
    const int64_t age = store::lists::InvoiceAge(c.invoiceDate, c.day);
    EXPECT_EQ(age, c.age) << c.invoiceDate << " on " << c.day;
    EXPECT_EQ(store::lists::AgeBand(age), c.band) << c.invoiceDate << " on " << c.day;
  }
}

TEST(ListsAging, OneRowPerCustomerEachInvoiceInTheColumnOfItsAge) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  const ToolRun aging = Kvdata({"list", data, "aging", "--today", "2026-06-30", "--csv"});
  ASSERT_EQ(aging.status, 0) << aging.err;
  // In name order; the customer not on file under its invoice name; 1001 (30 days) and 1007 (the
  // day after) in 0-30, 1002 and 1003 in 31-60, 1004 and 1005 in 61-90, 1006 over 90.
  EXPECT_EQ(aging.out,
            "CustNumber,Name,Telephone,Days0to30,Days31to60,Days61to90,Over90,Total\r\n"
            "99,\"GHOST, GARY\",,0.00,0.00,0.00,200.00,200.00\r\n"
            "28,\"O\"\"Neil, Jr., Ann\",,100.00,0.00,0.00,0.00,100.00\r\n"
            "27,\"Smith, John\",(012) 555-1234,65.00,6.00,24.00,32.00,127.00\r\n"
            "TOTALS,NUMBER OF CUSTOMERS: 3,,165.00,6.00,24.00,232.00,427.00\r\n");

  // The screen's other order: the largest amount over 90 days first.
  std::vector<store::lists::AgedCustomer> customers(3);
  customers[0].number = 27, customers[0].bands[3] = 3200;
  customers[1].number = 28;
  customers[2].number = 99, customers[2].bands[3] = 20000;
  store::lists::SortByOver90(customers);
  EXPECT_EQ(customers[0].number, 99);
  EXPECT_EQ(customers[1].number, 27);
  EXPECT_EQ(customers[2].number, 28);
}

// Every unpaid invoice once, with its age; the amounts of the receivables and of the aged
// receivables both add up to the unpaid total, and each aging row to its own total.
TEST(ListsAging, ReceivablesAndAgingAddUpToTheUnpaidInvoices) {
  testing_support::TempDir dir;
  const std::string data = lists_test::WriteFixture(dir);
  const ToolRun receivables = Kvdata({"list", data, "receivables", "--today", "2026-06-30", "--csv"});
  ASSERT_EQ(receivables.status, 0) << receivables.err;
  std::vector<store::CsvRow> rows = Rows(receivables);
  ASSERT_EQ(rows.size(), 11u);  // the header, 9 unpaid invoices, the totals
  EXPECT_EQ(rows[0].fields[2], "Age");
  std::map<std::string, std::string> ages;
  int64_t unpaid = 0;
  for (size_t r = 1; r + 1 < rows.size(); ++r) {
    ages[rows[r].fields[0]] = rows[r].fields[2];
    unpaid += Cents(rows[r].fields[11]);
  }
  EXPECT_EQ(ages, (std::map<std::string, std::string>{{"1001", "30"}, {"1002", "31"}, {"1003", "60"},
                                                       {"1004", "61"}, {"1005", "90"}, {"1006", "91"},
                                                       {"1007", "-1"}, {"1008", "0"}, {"1009", "181"}}));
  EXPECT_EQ(unpaid, 42700);
  EXPECT_EQ(rows.back().fields[0], "TOTALS");
  EXPECT_EQ(rows.back().fields[5], "NUMBER OF ITEMS: 9");
  EXPECT_EQ(Cents(rows.back().fields[11]), unpaid);

  const ToolRun aging = Kvdata({"list", data, "aging", "--today", "2026-06-30", "--csv"});
  int64_t agingTotal = 0;
  for (const store::CsvRow& row : Rows(aging)) {
    if (row.fields[0] == "CustNumber" || row.fields[0] == "TOTALS") continue;
    int64_t bands = 0;
    for (size_t f = 3; f < 7; ++f) bands += Cents(row.fields[f]);
    EXPECT_EQ(bands, Cents(row.fields[7])) << row.fields[0];
    agingTotal += bands;
  }
  EXPECT_EQ(agingTotal, unpaid);
}

}  // namespace
