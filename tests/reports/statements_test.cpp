// Customer statements: one invoice ("I"), every customer with unpaid invoices ("R") and one
// customer by name ("S"), byte for byte where a whole statement shows the rules, and the pages,
// footers and totals of the runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_main.h"
#include "tests/reports/print_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using testing_support::Session;
using testing_support::Shows;

using print_test::Printout;

// What each statement of a printout shows: its customer (the first line of the address block),
// its pages, its invoice numbers and the total amount due.
struct Printed {
  std::string customer;
  int pages = 0;
  std::vector<std::string> invoices;
  std::string totalDue;
};

std::vector<Printed> Statements(const std::string& printout) {
  std::vector<Printed> statements;
  const std::vector<std::string> lines = print_test::PrintedLines(printout);
  Printed current;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.starts_with("STATEMENT DATE: ")) {
      ++current.pages;
      if (current.pages == 1) current.customer = lines[i - 6].substr(lines[i - 6].rfind('P') + 2);
    } else if (line.size() > 67 && line[10] == '/' && line[13] == '/') {
      current.invoices.push_back(line.substr(0, line.find(' ')));
    } else if (line.starts_with(std::string(31, ' ') + "$")) {
      current.totalDue = line.substr(line.find_first_not_of(' ', 32));
      statements.push_back(current);
      current = {};
    }
  }
  return statements;
}

TEST(Statements, OneInvoiceWhetherPaidOrNot) {
  Session session;
  print_test::WriteFixture(session);
  const std::string printed = Printout(session, "SI101{Enter}{Wait 1}Y");
  print_test::ExpectPrintout(printed, "statement_invoice.txt");
  ASSERT_EQ(Statements(printed).size(), 1u);
  EXPECT_EQ(Statements(printed)[0].totalDue, "0.00") << "a paid invoice is listed but not due";

  Session unpaid;
  print_test::WriteFixture(unpaid);
  const std::vector<Printed> statements = Statements(Printout(unpaid, "SI102{Enter}{Wait 1}Y"));
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0].totalDue, "225.00");

  // A form feed stored in the customer's address goes to the printer as a blank.
  Session stored;
  print_test::WriteFixture(stored);
  const std::string adams = Printout(stored, "SI108{Enter}{Wait 1}Y");
  EXPECT_NE(adams.find("\x12" "BOB ADAMS\r\n1 FIRST ST\r\n"), std::string::npos);
  EXPECT_EQ(adams.find('\x0C'), adams.size() - 1) << "one form feed, the statement's last byte";
}

TEST(Statements, NumbersThatAreNoInvoice) {
  // 999 is not on file; 5 is the number key of the erased record 5, 0 that of the header record.
  for (const char* number : {"999", "5", "0"}) {
    Session session;
    print_test::WriteFixture(session);
    session.host.Type(std::string("SI") + number + "{Enter}{Wait 1}{Snap}");
    session.Run(control::ReportMain);
    ASSERT_EQ(session.host.snapshots.size(), 1u) << number;
    EXPECT_TRUE(Shows(session.host.snapshots[0], " END OF FILE - NO MATCH FOUND ")) << number;
    EXPECT_EQ(session.host.printed, "") << number;
  }
}

TEST(Statements, EveryCustomerWithUnpaidInvoices) {
  Session session;
  print_test::WriteFixture(session);
  const std::vector<Printed> statements = Statements(Printout(session, "SR"));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"(CASH CUSTOMER)", "12.96"}, {"MARY JONES", "40.00"}, {"WEI LI", "84.00"},
      {"JANE O", "0.00"},           {"JOHN SMITH", "225.00"},
  };
  ASSERT_EQ(statements.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(statements[i].customer, expected[i].first) << i;
    EXPECT_EQ(statements[i].totalDue, expected[i].second) << i;
    EXPECT_EQ(statements[i].pages, 1) << i << ": each numbered from page 1";
  }
  EXPECT_EQ(statements[3].invoices, (std::vector<std::string>{"105", "106"}));

  // Without unpaid invoices: the footer alone, with 0.00 due.
  Session none;
  print_test::WriteDirectory(none, print_test::FixtureCustomers(), {});
  const std::string printed = Printout(none, "SR");
  const std::vector<std::string> lines = print_test::PrintedLines(printed);
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines[55], std::string(31, ' ') + "$  " + std::string(10, ' ') + "0.00");
}

TEST(Statements, OneCustomerByName) {
  const struct {
    const char* keys;
    std::vector<std::string> invoices;  // empty: no statement
    const char* totalDue;
  } kCases[] = {
      {"SSSMI{Enter}{Wait 1}Y", {"102"}, "225.00"},
      // A last name of one or two letters continues with a comma in the invoice's name.
      {"SSLI{Enter}{Wait 1}Y", {"104"}, "84.00"},
      // Unpaid invoices that add up to 0.00 still end with the footer.
      {"SSO{Enter}{Wait 1}Y", {"105", "106"}, "0.00"},
      // N passes to the next customer in name order.
      {"SSJ{Enter}{Wait 1}NY", {"104"}, "84.00"},
  };
  for (const auto& c : kCases) {
    Session session;
    print_test::WriteFixture(session);
    const std::string printed = Printout(session, c.keys);
    const std::vector<Printed> statements = Statements(printed);
    ASSERT_EQ(statements.size(), 1u) << c.keys;
    EXPECT_EQ(statements[0].invoices, c.invoices) << c.keys;
    EXPECT_EQ(statements[0].totalDue, c.totalDue) << c.keys;
    EXPECT_EQ(printed.back(), '\x0C') << c.keys;
  }

  Session paidUp;
  print_test::WriteFixture(paidUp);
  paidUp.host.Type("SSADA{Enter}{Wait 1}Y{Snap}");
  paidUp.Run(control::ReportMain);
  ASSERT_EQ(paidUp.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(paidUp.host.snapshots[0], " NO UNPAID INVOICES FOR THIS CUSTOMER "));
  EXPECT_EQ(paidUp.host.printed, "");
}

TEST(Statements, The23rdInvoiceLineStartsANewPage) {
  Session session;
  std::vector<store::InvoiceRecord> invoices;
  for (int i = 1; i <= 23; ++i) {
    invoices.push_back(print_test::Sale(1000 + i, 27, "SMITH, JOHN", 1, 19960101, store::kNoDate, {{1, 100}}, 0));
  }
  print_test::WriteDirectory(session, print_test::FixtureCustomers(), invoices);
  const std::string printed = Printout(session, "SR");
  const std::vector<Printed> statements = Statements(printed);
  ASSERT_EQ(statements.size(), 1u);
  EXPECT_EQ(statements[0].pages, 2);
  EXPECT_EQ(statements[0].invoices.size(), 23u);
  EXPECT_EQ(statements[0].totalDue, "23.00");
  const size_t feed = printed.find('\x0C');
  const std::vector<std::string> page1 = print_test::PrintedLines(printed.substr(0, feed));
  EXPECT_EQ(page1.back().substr(0, 4), "1022") << "22 invoice lines on page 1";
  EXPECT_NE(printed.find("PAGE #: 2", feed), std::string::npos);
}

}  // namespace

namespace {

// The test platform, telling how many print jobs had ended at each sound.
class ChimeWatch : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  void Sound(std::span<const platform::Note> notes) override {
    jobsAtSound.push_back(printJobs.size());
    TestPlatform::Sound(notes);
  }
  std::vector<size_t> jobsAtSound;
};

// A statement run names its job and each customer's statement, for a PDF of each; the printed
// bytes are the same, and the job is handed on before the run's closing chime.
TEST(Statements, EachStatementOfARunIsADocumentOfItsOwn) {
  testing_support::BasicSession<ChimeWatch> session;
  print_test::WriteFixture(session);
  session.host.Type("SR");
  session.Run(control::ReportMain);
  const std::string& printed = session.host.printed;
  ASSERT_EQ(session.host.printJobs.size(), 1u);
  ASSERT_FALSE(session.host.printMarks.empty());
  EXPECT_EQ(session.host.printMarks[0], "title:Statements 1996-03-15");
  std::vector<std::string> documents;
  for (size_t i = 1; i < session.host.printMarks.size(); ++i) {
    const std::string& mark = session.host.printMarks[i];
    ASSERT_TRUE(mark.starts_with("document:")) << mark;
    const size_t at = std::stoul(mark.substr(mark.rfind('@') + 1));
    documents.push_back(mark.substr(9, mark.rfind('@') - 9));
    // Each begins with the statement's heading (on the fixture's stationery: 10 cpi and the
    // address block), right after the form feed of the one before.
    EXPECT_TRUE(at == 0 || printed[at - 1] == '\f') << mark;
    EXPECT_EQ(printed.substr(at, 3), "\x1BP\x12") << mark;
  }
  EXPECT_EQ(documents, (std::vector<std::string>{"statement-00099-(CASH CUSTOMER)", "statement-00031-JONES",
                                                 "statement-00040-LI", "statement-00041-O",
                                                 "statement-00027-SMITH"}));
  ASSERT_FALSE(session.host.jobsAtSound.empty());
  EXPECT_EQ(session.host.jobsAtSound.back(), 1u) << "the chime sounds once the job has been handed on";
}

}  // namespace
