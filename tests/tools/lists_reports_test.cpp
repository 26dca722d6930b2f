// kvdata list beside the printed reports it stands for, on a demo company's data: the ledger of a
// range and the accounts receivable list print the same invoices in the same order with the same
// totals (and the same ages and paid dates) as the rows of the list, and the receivables add up to the unpaid
// amount of the income totals screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reports/report_main.h"
#include "store/csv/csv.h"
#include "store/directory/demo_data.h"
#include "tests/reports/income_fixture.h"
#include "tests/reports/print_fixture.h"
#include "tests/store/kvdata_fixture.h"

namespace {

using testing_support::Session;

// A printed invoice line as its invoice number and the text in its paid column ("1374 02/05/95").
using PrintedInvoice = std::string;

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<PrintedInvoice> PrintedInvoices(const std::string& printed) {
  std::vector<PrintedInvoice> invoices;
  for (const std::string& line : print_test::PrintedLines(printed)) {
    if (line.size() > 56 && line[0] == '\x0F' && line[41] == '/' && line[44] == '/') {
      invoices.push_back(Trim(line.substr(31, 8)) + " " + Trim(line.substr(48, 8)));
    }
  }
  return invoices;
}

// The printed totals: the item count and the five amounts, as plain decimals.
std::vector<std::string> PrintedTotals(const std::string& printed) {
  std::vector<std::string> totals;
  const std::string label = "TOTALS OF THIS INVOICE LIST: ----- NUMBER OF ITEMS:";
  for (const std::string& line : print_test::PrintedLines(printed)) {
    if (!line.starts_with(label)) continue;
    std::istringstream in(line.substr(label.size()));
    std::string word;
    in >> word;
    totals.push_back(word);
    in >> word;  // the dashes after the count
    while (in >> word) {
      std::erase(word, ',');
      totals.push_back(word);
    }
  }
  return totals;
}

// The rows of the list as the printout shows them: number and paid date (or age), and the totals
// row's count and amounts.
void ListedInvoices(const std::string& csv, std::vector<PrintedInvoice>& rows, std::vector<std::string>& totals) {
  for (const store::CsvRow& row : store::ParseCsv(csv).rows) {
    const std::vector<std::string>& f = row.fields;
    if (f[0] == "InvNumber") continue;
    if (f[0] == "TOTALS") {
      totals = {f[5].substr(std::string("NUMBER OF ITEMS: ").size()), f[6], f[7], f[8], f[10], f[11]};
      continue;
    }
    std::string paid = f[2];
    if (paid.empty()) paid = "--/--/--";
    if (paid.size() == 10 && paid[4] == '-') paid = paid.substr(5, 2) + "/" + paid.substr(8, 2) + "/" + paid.substr(2, 2);
    if (paid.starts_with("-") && paid != "--/--/--") paid = "+" + paid.substr(1);  // after the day, as printed
    rows.push_back(f[0] + " " + paid);
  }
}

struct DemoCompany {
  Session session;  // today 03/15/96
  DemoCompany() {
    print_test::WriteFixture(session);
    session.Run([] {
      store::DemoSummary summary;
      ASSERT_EQ(store::WriteDemoRecords(
                    store::DemoOptions{.customers = 60, .invoices = 600, .seed = 5, .today = 19960315}, summary),
                "");
    });
  }
};

TEST(ListsAgainstReports, LedgerOfARangeAndTheReceivablesAsPrinted) {
  const struct {
    const char* keys;
    std::vector<std::string> list;
  } kCases[] = {
      {"I1010195123195", {"list", "", "ledger", "--from", "1995-01-01", "--to", "1995-12-31", "--csv"}},
      {"I4", {"list", "", "receivables", "--today", "1996-03-15", "--csv"}},
      {"I5070195123195", {"list", "", "paid", "--from", "1995-07-01", "--to", "1995-12-31", "--csv"}},
  };
  for (const auto& c : kCases) {
    DemoCompany demo;
    const std::string printed = print_test::Printout(demo.session, std::string(c.keys) + "{Wait 1}");
    std::vector<std::string> args = c.list;
    args[1] = demo.session.dir.path();
    const store_testing::ToolRun run = store_testing::Kvdata(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<PrintedInvoice> rows;
    std::vector<std::string> totals;
    ListedInvoices(run.out, rows, totals);
    EXPECT_GT(rows.size(), 10u) << c.keys;
    EXPECT_EQ(rows, PrintedInvoices(printed)) << c.keys;
    EXPECT_EQ(totals, PrintedTotals(printed)) << c.keys;
  }
}

TEST(ListsAgainstReports, ReceivablesAddUpToTheUnpaidAmountOfTheIncomeTotals) {
  DemoCompany demo;
  income_test::HandOffIncome(demo.session);
  demo.session.host.Type("1{Enter}");
  demo.session.Run(control::ReportMain);
  const std::string unpaidAmount = Trim(demo.session.host.Chars(6, 67, 13));
  const std::string unpaidCount = Trim(demo.session.host.Chars(6, 53, 8));

  const store_testing::ToolRun run =
      store_testing::Kvdata({"list", demo.session.dir.path(), "receivables", "--today", "1996-03-15", "--csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<store::CsvRow> rows = store::ParseCsv(run.out).rows;
  int64_t cents = 0;
  for (size_t r = 1; r + 1 < rows.size(); ++r) {
    const std::string& total = rows[r].fields[11];
    cents += std::stoll(total.substr(0, total.size() - 3)) * 100 +
             (total.starts_with("-") ? -1 : 1) * std::stoll(total.substr(total.size() - 2));
  }
  std::string amount = std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) + std::to_string(cents % 10);
  if (amount.size() > 6) amount.insert(amount.size() - 6, ",");
  EXPECT_EQ(std::to_string(rows.size() - 2), unpaidCount);
  EXPECT_EQ(amount, unpaidAmount);
  EXPECT_EQ(rows.back().fields[11], amount.substr(0, amount.size() - 7) + amount.substr(amount.size() - 6));
}

}  // namespace
