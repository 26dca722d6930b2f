// The aged receivables screen of the main program, run with scripted keys over the data of
// tests/store/lists_fixture.h (today 06/30/26): the date asked first, the customers with their
// bands, the two orders, the pages of a demo company, and the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_state.h"
#include "invoicing/aged_receivables.h"
#include "platform/test_platform.h"
#include "store/directory/demo_data.h"
#include "store/records/record_files.h"
#include "tests/store/lists_fixture.h"
#include "tests/support/session.h"

namespace {

// The test platform, with the title of each print job kept.
class TitledPrinter : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  void PrinterJobTitle(std::string_view title) override { titles.emplace_back(title); }
  std::vector<std::string> titles;
};
using Session = testing_support::BasicSession<TitledPrinter>;

struct Story {
  Session session{platform::DateTime{2026, 6, 30, 9, 0, 0, 0}};
  Story() { lists_test::ImportFixture(session.dir, session.dir.path()); }
  // The screen with the data files open, as the main menu calls it, after the keys typed.
  void Run(const std::string& keys) {
    session.host.Type(keys);
    session.Run([] {
      common::TodayMDY = "06/30/26";
      store::ResetStoreState();
      ASSERT_TRUE(store::OpenCustomerFiles() && store::OpenInvoiceFiles());
      invoicing::AgedReceivables();
      store::CloseDataFiles();
    });
  }
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
};

bool Shows(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

TEST(AgedReceivablesScreen, TodayTheCustomersTheirBandsAndTheTotals) {
  Story story;
  story.Run("{Snap}{Enter}{Snap}{F2}{Snap}{F1}");
  EXPECT_TRUE(Shows(story.Snap(0), "Age The Unpaid Invoices As Of:")) << story.Snap(0);
  EXPECT_TRUE(Shows(story.Snap(0), "Enter Alone = Today (06/30/26)"));
  const std::string& byName = story.Snap(1);
  EXPECT_TRUE(Shows(byName, "AGED RECEIVABLES AS OF 06/30/26")) << byName;
  EXPECT_TRUE(Shows(byName, "Sorted By: NAME"));
  EXPECT_TRUE(Shows(byName, "Page 1 Of 1"));
  EXPECT_TRUE(Shows(byName, " Cust# Name           Telephone         0-30   31-60   61-90 Over 90     Total"));
  // 1001 (30 days) and 1007 (the day after) in 0-30; 1002, 1003 in 31-60; 1004, 1005 in 61-90.
  const std::vector<std::string> lines = {
      "    99 GHOST, GARY                                               200       200",
      "    28 O\"Neil, Jr., A                    100                               100",  // 14 characters
      "    27 Smith, John    (012)555-1234       65       6      24      32       127",
  };
  size_t at = 0;
  for (const std::string& line : lines) {
    at = byName.find(line, at);
    EXPECT_NE(at, std::string::npos) << line << "\n" << byName;
  }
  // The totals in two rows of three columns, each label ending where the one above it ends.
  EXPECT_TRUE(Shows(byName, " 0-30 Days:       165.00  31-60 Days:")) << byName;
  EXPECT_TRUE(Shows(byName, "   Over 90:       232.00   Total Due:       427.00")) << byName;
  EXPECT_TRUE(Shows(byName, "Customers: 3"));
  EXPECT_TRUE(Shows(byName, "F2 = Over 90"));

  const std::string& byOver90 = story.Snap(2);
  EXPECT_TRUE(Shows(byOver90, "Sorted By: LARGEST OVER 90"));
  EXPECT_TRUE(Shows(byOver90, "F2 = By Name"));
  EXPECT_LT(byOver90.find("GHOST"), byOver90.find("Smith"));
  EXPECT_LT(byOver90.find("Smith"), byOver90.find("O\"Neil"));
  EXPECT_EQ(common::ResultKey, -59);
}

// A date typed in the date format: on 07/31/26 1007 is 30 days old, 1001 and 1002 61 and 62, the
// others over 90.
TEST(AgedReceivablesScreen, ADateTypedAgesTheInvoicesToIt) {
  Story story;
  story.Run("073126{Enter}{Snap}{F10}");
  const std::string& screen = story.Snap(0);
  EXPECT_TRUE(Shows(screen, "AGED RECEIVABLES AS OF 07/31/26")) << screen;
  EXPECT_TRUE(Shows(screen, "    27 Smith, John    (012)555-1234       64               3      60       127"))
      << screen;
  EXPECT_EQ(common::ResultKey, -68);
}

TEST(AgedReceivablesScreen, ABadDateIsRefusedInABoxBesideTheQuestion) {
  Story story;
  story.Run("133026{Snap}{Enter}{F1}");
  const std::string& screen = story.Snap(0);
  EXPECT_TRUE(Shows(screen, "INVALID DATE:")) << screen;
  // The refusal's box lies above the question's box, whose frame stays whole.
  std::string top = "\u2554";
  for (int i = 0; i < 50; ++i) top += "\u2550";
  top += "\u2557";
  EXPECT_TRUE(Shows(screen, top)) << screen;
  EXPECT_EQ(common::ResultKey, -59);
}

TEST(AgedReceivablesScreen, PagesOfADemoCompany) {
  Story story;
  story.session.Run([] {
    store::DemoSummary summary;
    ASSERT_EQ(store::WriteDemoRecords(
                  store::DemoOptions{.customers = 120, .invoices = 2000, .seed = 2, .today = 20260630}, summary),
              "");
  });
  story.Run("{Enter}{PgUp}{Snap}{PgDn}{Snap}{End}{Snap}{PgDn}{Home}{Snap}");
  EXPECT_TRUE(Shows(story.Snap(0), "Page 1 Of ")) << story.Snap(0);
  EXPECT_TRUE(Shows(story.Snap(1), "Page 2 Of "));
  EXPECT_NE(story.Snap(0).substr(6 * 81, 14 * 81), story.Snap(1).substr(6 * 81, 14 * 81));
  const std::string& last = story.Snap(2);
  const size_t page = last.find("Page ");
  const size_t of = last.find(" Of ", page);
  ASSERT_NE(of, std::string::npos);
  EXPECT_EQ(last.substr(page + 5, of - page - 5), last.substr(of + 4, last.find(' ', of + 4) - of - 4))
      << "End shows the last page";
  EXPECT_EQ(story.Snap(3), story.Snap(0));
  EXPECT_EQ(story.session.host.sounds.size(), 2u) << "PgUp on the first page and PgDn on the last beep";
}

TEST(AgedReceivablesScreen, F5PrintsTheCustomersAndTheTotals) {
  Story story;
  story.Run("{Enter}{F5}");
  ASSERT_EQ(story.session.host.titles, (std::vector<std::string>{"Aged receivables 2026-06-30"}));
  ASSERT_EQ(story.session.host.printJobs.size(), 1u);
  const std::string& printed = story.session.host.printed;
  EXPECT_NE(printed.find("AGED RECEIVABLES - UNPAID INVOICES BY AGE"), std::string::npos);
  EXPECT_NE(printed.find("Page: 1"), std::string::npos);
  EXPECT_NE(printed.find("Aged As Of: 06/30/26   Sorted By: NAME"), std::string::npos);
  EXPECT_NE(printed.find("\x0F    27  Smith, John                     (012) 555-1234         65.00          6.00"
                         "         24.00         32.00         127.00\r\n"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("TOTALS OF THIS LIST: ----- NUMBER OF CUSTOMERS: 3"), std::string::npos);
  EXPECT_TRUE(printed.ends_with("427.00\r\n\x12\x0C\r\n")) << printed.substr(printed.size() - 40);
}

// F1 while it prints stops the printout without its totals, and the screen is shown again.
TEST(AgedReceivablesScreen, F1StopsThePrintout) {
  Story story;
  story.Run("{Enter}{F5}{F1}{Snap}");
  EXPECT_EQ(story.session.host.printJobs.size(), 1u);
  EXPECT_EQ(story.session.host.printed.find("TOTALS"), std::string::npos);
  EXPECT_TRUE(Shows(story.Snap(0), "AGED RECEIVABLES AS OF 06/30/26"));
}

}  // namespace
