// The invoice lists and ledgers: whole printouts of the fixture, the totals of a demo company's
// invoice file against sums worked out here from INVOICE.REC itself, the 53-line pages, the
// selections of the five lists, and an index that fails during the walk.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "reports/report_main.h"
#include "store/directory/demo_data.h"
#include "store/directory/reindex.h"
#include "tests/reports/income_fixture.h"
#include "tests/reports/print_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using testing_support::Session;
using testing_support::Shows;

using print_test::Printout;

// The invoice numbers of the printed invoice lines, in their order.
std::vector<int> PrintedInvoices(const std::string& printed) {
  std::vector<int> numbers;
  for (const std::string& line : print_test::PrintedLines(printed)) {
    if (line.size() > 45 && line[0] == '\x0F' && line[41] == '/' && line[44] == '/') {
      numbers.push_back(std::stoi(line.substr(31, 8)));
    }
  }
  return numbers;
}

// The printed totals line: the item count and the five amounts in cents.
struct Totals {
  int64_t items = -1;
  std::vector<int64_t> cents;
};

Totals PrintedTotals(const std::string& printed) {
  Totals totals;
  for (const std::string& line : print_test::PrintedLines(printed)) {
    const std::string label = "TOTALS OF THIS INVOICE LIST: ----- NUMBER OF ITEMS:";
    if (!line.starts_with(label)) continue;
    // The count's 10 characters: its numeric form (sign blank, digits, blank), a blank and dashes.
    const std::string count = line.substr(label.size(), 10);
    totals.items = std::stoll(count);
    const std::string form = " " + std::to_string(totals.items) + "  " + std::string(10, '-');
    EXPECT_EQ(count, form.substr(0, 10)) << "the item count of the totals line";
    std::istringstream in(line.substr(label.size() + count.size()));
    std::string word;
    while (in >> word) {
      std::erase(word, ',');
      std::erase(word, '.');
      totals.cents.push_back(std::stoll(word));
    }
  }
  return totals;
}

TEST(InvoiceLists, AllInvoicesAndReceivablesOfTheFixture) {
  {
    Session session;
    print_test::WriteFixture(session);
    // The invoice on screen while the list prints.
    const std::string printed = Printout(session, "I1{Enter}{Wait 2}{Snap}");
    print_test::ExpectPrintout(printed, "ledger_all.txt");
    ASSERT_EQ(session.host.snapshots.size(), 1u);
    EXPECT_EQ(income_test::Cells(session.host.snapshots[0], 4, 14, 3), "108") << "the second invoice of the list";
    EXPECT_EQ(income_test::Cells(session.host.snapshots[0], 6, 19, 10), "ADAMS, BOB");
    EXPECT_TRUE(Shows(session.host.snapshots[0], " *** PRINTING THIS INVOICE *** "));
  }
  Session session;
  print_test::WriteFixture(session);
  print_test::ExpectPrintout(Printout(session, "I4"), "ledger_receivables.txt");
}

TEST(InvoiceLists, SelectionsOfTheFiveLists) {
  const struct {
    const char* keys;
    std::vector<int> printed;
  } kCases[] = {
      {"I1{Enter}", {107, 108, 103, 104, 105, 106, 101, 102}},
      {"I1020196022996", {107, 105, 106, 102}},
      {"I2{Enter}3{Enter}", {103, 101}},
      {"I2{Enter}9{Enter}", {}},
      {"I3{Enter}41{Enter}", {105, 106}},  // "O, JANE": a last name of one letter
      {"I3{Enter}40{Enter}", {104}},       // "LI, WEI": of two
      {"I3{Enter}27{Enter}", {101, 102}},
      {"I301019601319627{Enter}", {101}},
      {"I4", {107, 103, 104, 105, 106, 102}},
      {"I5{Enter}", {108, 101}},  // never an unpaid invoice
      {"I5011596013196", {101}},
  };
  for (const auto& c : kCases) {
    Session session;
    print_test::WriteFixture(session);
    const std::string printed = Printout(session, std::string(c.keys) + "{Wait 1}");
    EXPECT_EQ(PrintedInvoices(printed), c.printed) << c.keys;
    EXPECT_EQ(PrintedTotals(printed).items, static_cast<int64_t>(c.printed.size())) << c.keys;
  }
}

TEST(InvoiceLists, ACustomerNumberThatIsNotOnFileIsAskedAgain) {
  Session session;
  print_test::WriteFixture(session);
  session.host.Type("I3{Enter}99{Enter}{Wait 1}{Snap}{Enter}41{Enter}{Wait 1}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "NO SUCH CUSTOMER NUMBER EXISTS:"));
  EXPECT_EQ(PrintedInvoices(session.host.printed), (std::vector<int>{105, 106}));
}

TEST(InvoiceLists, TheTotalsOfADemoInvoiceFileAreItsSums) {
  Session session;
  print_test::WriteFixture(session);
  session.Run([] {
    store::DemoSummary summary;
    ASSERT_EQ(store::WriteDemoRecords(store::DemoOptions{.customers = 50, .invoices = 400, .seed = 3, .today = 19961231}, summary), "");
  });
  const std::string printed = Printout(session, "I1{Enter}");

  // The sums, from the bytes of INVOICE.REC: every record but the header and the erased ones.
  const std::string file = session.dir.Read("INVOICE.REC");
  auto int32At = [&](size_t at) {
    int32_t value = 0;
    std::memcpy(&value, file.data() + at, 4);  // little-endian, as this machine
    return static_cast<int64_t>(value);
  };
  int64_t items = 0;
  std::vector<int64_t> sums(5, 0);
  for (size_t record = 804; record + 804 <= file.size(); record += 804) {
    const std::string name = file.substr(record + 10, 13);
    if (name == "ERASED|RECORD" || name == "HEADER|RECORD") continue;
    ++items;
    for (size_t k = 0; k < 10; ++k) sums[0] += int32At(record + 730 + 4 * k);
    sums[1] += int32At(record + 774);
    sums[2] += int32At(record + 778);
    sums[3] += int32At(record + 786);
    sums[4] += int32At(record + 790);
  }
  const Totals totals = PrintedTotals(printed);
  EXPECT_EQ(totals.items, items);
  EXPECT_EQ(totals.cents, sums);

  // 53 invoice lines a page, each page with its heading.
  const int64_t pages = (items - 1) / 53 + 1;
  size_t feeds = 0;
  for (char c : printed) feeds += c == '\x0C';
  EXPECT_EQ(feeds, static_cast<size_t>(pages)) << "a form feed between the pages and one at the end";
  EXPECT_NE(printed.find("Page: " + std::to_string(pages) + "\r\n"), std::string::npos);
  EXPECT_EQ(PrintedInvoices(printed).size(), static_cast<size_t>(items));
}

TEST(InvoiceLists, The54thInvoiceStartsPage2) {
  Session session;
  std::vector<store::InvoiceRecord> invoices;
  for (int i = 1; i <= 54; ++i) {
    invoices.push_back(print_test::Sale(1000 + i, 27, "SMITH, JOHN", 1, 19960101, store::kNoDate, {{1, 100 * i}}, 0));
  }
  print_test::WriteDirectory(session, print_test::FixtureCustomers(), invoices);
  const std::string printed = Printout(session, "I1{Enter}");
  const size_t feed = printed.find('\x0C');
  ASSERT_NE(feed, std::string::npos);
  const std::vector<std::string> page1 = print_test::PrintedLines(printed.substr(0, feed));
  EXPECT_EQ(page1.size(), 6u + 53u) << "the heading's six lines and 53 invoices";
  const std::vector<std::string> page2 = print_test::PrintedLines(printed.substr(feed + 1));
  ASSERT_GE(page2.size(), 10u);
  EXPECT_EQ(page2[0], "\x12");
  EXPECT_TRUE(page2[2].ends_with("Page: 2")) << page2[2];
  EXPECT_EQ(PrintedInvoices(printed.substr(feed + 1)), std::vector<int>{1054});
  EXPECT_EQ(PrintedTotals(printed).items, 54);
  EXPECT_EQ(PrintedTotals(printed).cents[0], 100 * 54 * 55 / 2);
}

// A printer that is ready for its first checks only.
class PrinterThatStops : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  int readyChecks = 2;  // the print menu's and that of the first page
  bool PrinterReady(int port) override { return port == 1 && readyChecks-- > 0; }
};

TEST(InvoiceLists, APrinterThatStopsBetweenPages) {
  testing_support::BasicSession<PrinterThatStops> session;
  std::vector<store::InvoiceRecord> invoices;
  for (int i = 1; i <= 60; ++i) {
    invoices.push_back(print_test::Sale(1000 + i, 27, "SMITH, JOHN", 1, 19960101, store::kNoDate, {{1, 100}}, 0));
  }
  print_test::WriteDirectory(session, print_test::FixtureCustomers(), invoices);
  session.host.Type("I1{Enter}{Wait 60}{Snap}{F1}{Snap}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "PRINTER IS NOT READY:"));
  EXPECT_TRUE(Shows(session.host.snapshots[1], "PRINTING OF INCOME (INVOICE) LEDGERS")) << "F1 gave up the list";
  ASSERT_EQ(session.host.printJobs.size(), 1u) << "the first page, as one job";
  EXPECT_EQ(PrintedInvoices(session.host.printJobs[0]).size(), 53u);
  EXPECT_EQ(PrintedTotals(session.host.printJobs[0]).items, -1) << "no totals";
  EXPECT_EQ(session.host.printJobs[0].substr(session.host.printJobs[0].size() - 3), "\r\n\x0C");
}

TEST(InvoiceLists, ADamagedIndexOrARecordPastTheEndEndsTheListWithItsTotals) {
  // The fixture's indexes, then INVNAME.NDX with an impossible entry count in its root node.
  Session damaged;
  print_test::WriteFixture(damaged);
  damaged.Run([] { store::RebuildIndexFiles(); });
  std::string index = damaged.dir.Read("INVNAME.NDX");
  uint32_t root = 0;
  std::memcpy(&root, index.data() + 4, 4);
  index[root + 8] = '\xFF';
  index[root + 9] = '\xFF';
  damaged.dir.Write("INVNAME.NDX", index);
  const std::string printed = Printout(damaged, "I1{Enter}{Wait 1}{Snap}x");
  ASSERT_EQ(damaged.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(damaged.host.snapshots[0], "INVNAME.NDX")) << damaged.host.snapshots[0];
  EXPECT_EQ(PrintedTotals(printed).items, 0);

  // The last invoice (108) cut off INVOICE.REC: its entry points past the end and is passed over,
  // and the list ends with its totals after as many index steps as the file has records.
  Session cut;
  print_test::WriteFixture(cut);
  cut.Run([] { store::RebuildIndexFiles(); });
  std::string records = cut.dir.Read("INVOICE.REC");
  records.resize(records.size() - 804);
  cut.dir.Write("INVOICE.REC", records);
  const std::string cutPrinted = Printout(cut, "I1{Enter}");
  EXPECT_EQ(PrintedInvoices(cutPrinted), (std::vector<int>{107, 103, 104, 105, 106, 101}));
  EXPECT_EQ(PrintedTotals(cutPrinted).items, 6);
}

}  // namespace
