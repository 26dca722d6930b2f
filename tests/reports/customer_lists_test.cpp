// The customer address directory (short and complete) and the telephone list, byte for byte for
// the fixture's customers, and their pages.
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

TEST(CustomerDirectory, ShortAndCompleteLists) {
  {
    Session session;
    print_test::WriteFixture(session);
    print_test::ExpectPrintout(Printout(session, "A1"), "directory_short.txt");
  }
  Session session;
  print_test::WriteFixture(session);
  print_test::ExpectPrintout(Printout(session, "A2"), "directory_complete.txt");
}

TEST(TelephoneList, NamesNumbersAndTheEndOfTheList) {
  Session session;
  print_test::WriteFixture(session);
  session.host.Type("T{Wait 30}{Snap}");
  session.Run(control::ReportMain);
  print_test::ExpectPrintout(session.host.printed, "telephone_list.txt");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], " END OF FILE - NO MATCH FOUND ")) << "the list says it has ended";
  EXPECT_EQ(session.host.printJobs.size(), 1u) << "handed on before the message waits for a key";
}

// n customers SMITH 1 to SMITH n (numbers 1001 on): their names sort in number order.
std::vector<store::CustomerRecord> ManyCustomers(int n) {
  std::vector<store::CustomerRecord> customers;
  for (int i = 1; i <= n; ++i) customers.push_back(store_testing::Customer(1000 + i, "SMITH", "N" + std::to_string(1000 + i)));
  return customers;
}

TEST(CustomerLists, PagesEndWhereTheirLineCountsSay) {
  const struct {
    const char* keys;
    int customers;
    size_t perPage;  // customers on page 1
    size_t linesPerCustomer;
    size_t headingLines;
    size_t pageLine;  // the heading line with the page number
  } kCases[] = {
      {"A1", 53, 52, 1, 4, 2},  // the 53rd customer of the short list starts page 2
      {"A2", 14, 13, 4, 4, 2},
      {"T", 55, 54, 1, 5, 3},
  };
  for (const auto& c : kCases) {
    Session session;
    print_test::WriteDirectory(session, ManyCustomers(c.customers), {});
    const std::string printed = Printout(session, c.keys);
    const size_t feed = printed.find('\x0C');
    ASSERT_NE(feed, std::string::npos) << c.keys;
    const std::vector<std::string> page1 = print_test::PrintedLines(printed.substr(0, feed));
    EXPECT_EQ(page1.size(), c.headingLines + c.perPage * c.linesPerCustomer) << c.keys;
    const std::vector<std::string> page2 = print_test::PrintedLines(printed.substr(feed + 1));
    ASSERT_GT(page2.size(), c.headingLines) << c.keys;
    EXPECT_NE(page2[c.pageLine].find("Page: 2"), std::string::npos) << c.keys << ": " << page2[c.pageLine];
    EXPECT_NE(page2[c.headingLines].find("SMITH, N" + std::to_string(1000 + c.perPage + 1)), std::string::npos)
        << c.keys << ": " << page2[c.headingLines];
    EXPECT_EQ(printed.back(), '\x0C') << c.keys << ": the list ends with a form feed";
  }
}

TEST(CustomerLists, AnEmptyCustomerFilePrintsTheHeadingAndAFormFeed) {
  for (const char* keys : {"A1", "T"}) {
    Session session;
    print_test::WriteDirectory(session, {}, {});
    const std::string printed = Printout(session, keys);
    EXPECT_EQ(print_test::PrintedLines(printed).size(), keys[0] == 'T' ? 6u : 5u) << keys;
    EXPECT_EQ(printed.substr(printed.size() - 3), "\r\n\x0C") << keys;
  }
}

// A printer that stops taking a report's held output, while it says it is ready, is told as one
// that is not ready at the report's next printer check, and the user tries again or gives up there.
// Page 1 of a list of two pages is sent at page 2's check (a tick after it was printed) and refused:
// after "Y" the list goes on from page 2, after F1 it is abandoned. A list refused at its end is
// told at the next report's check: after "Y" that list is printed whole.
TEST(TelephoneList, APrinterThatStopsTakingTheListIsToldAtTheNextCheck) {
  constexpr const char* kPrintMenu = "P R I N T E D   R E P O R T S";
  std::string twoPages, onePage;
  {
    Session session;
    print_test::WriteDirectory(session, ManyCustomers(55), {});
    twoPages = Printout(session, "T{Wait 200}");
    ASSERT_NE(twoPages.find("\x0C\x12\x1BP"), std::string::npos) << "page 2 follows a form feed";
  }
  {
    Session session;
    print_test::WriteFixture(session);
    onePage = Printout(session, "T{Wait 30}{Snap}");
  }
  const struct {
    const char* name;
    int customers;  // 0: the fixture's
    const char* keys;
    std::string printed;
    const char* shownAfter;
  } kCases[] = {
      {"refused at page 2, tried again", 55, "T{Wait 200}{Snap}Y{Snap}", twoPages.substr(twoPages.find('\x0C') + 1),
       kPrintMenu},
      {"refused at page 2, given up", 55, "T{Wait 200}{Snap}{F1}{Snap}", "", kPrintMenu},
      {"refused at the end, the next list", 0, "T{Wait 30}x{Wait 3}T{Snap}Y{Wait 30}{Snap}", onePage,
       " END OF FILE - NO MATCH FOUND "},
  };
  for (const auto& c : kCases) {
    Session session;
    if (c.customers > 0) {
      print_test::WriteDirectory(session, ManyCustomers(c.customers), {});
    } else {
      print_test::WriteFixture(session);
    }
    session.host.printerRefusesAt = 1;
    const std::string printed = Printout(session, c.keys);
    ASSERT_EQ(session.host.snapshots.size(), 2u) << c.name;
    EXPECT_TRUE(Shows(session.host.snapshots[0], " PRINTER IS NOT READY: ")) << c.name;
    EXPECT_TRUE(Shows(session.host.snapshots[1], c.shownAfter)) << c.name;
    EXPECT_EQ(printed, c.printed) << c.name;
  }
}

}  // namespace
