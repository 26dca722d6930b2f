// The print menu as a user drives it: from the main menu's "P", F1 back one level at a time, F10
// from every level to the exit screen, the printer check before each report, and F1 or F10 while
// a report runs.
#include <gtest/gtest.h>

#include <string>

#include "reports/report_main.h"
#include "tests/reports/control_fixture.h"
#include "tests/reports/print_fixture.h"

namespace {

using testing_support::Session;
using testing_support::Shows;

constexpr const char* kMainMenu = "M A I N   M E N U";
constexpr const char* kPrintMenu = "P R I N T E D   R E P O R T S";
constexpr const char* kLedgerMenu = "PRINTING OF INCOME (INVOICE) LEDGERS";
constexpr const char* kStatementsMenu = "PRINTING CUSTOMER STATEMENTS";
constexpr const char* kLabelsMenu = "PRINT CUSTOMER MAILING LABELS";
constexpr const char* kExitScreen = " BACKUP THE DATA FILES? (Y/N): ";

// The program started on its main menu, with the fixture's data files.
struct Story {
  Session session;
  explicit Story(const std::string& keys, bool printerReady = true) {
    print_test::WriteFixture(session);
    control_test::WriteHandOff(session, "MENU");
    session.host.printerReady = printerReady;
    session.host.Type(keys);
    session.Run(control::ReportMain);
  }
  // Keys that end a text field come with a pause after them: the field empties the keyboard
  // buffer, and the test script is that buffer.
  const std::vector<std::string>& Snaps() const { return session.host.snapshots; }
};

TEST(PrintMenu, F1GoesBackOneLevelAtATime) {
  const struct {
    const char* keys;
    std::vector<const char*> shown;  // one text per snapshot
  } kCases[] = {
      {"P{Snap}{F1}{Snap}", {kPrintMenu, kMainMenu}},
      {"PI{Snap}{F1}{Snap}{F1}{Snap}", {kLedgerMenu, kPrintMenu, kMainMenu}},
      {"PI1{Snap}{F1}{Snap}", {"INVOICE SELECTION BY DATE", kLedgerMenu}},
      {"PI2{Enter}{Snap}{F1}{Wait 1}{Snap}", {"ENTER EMPLOYEE NUMBER:", kLedgerMenu}},
      {"PA{Snap}{F1}{Snap}", {"\"PRINT ADDRESS DIRECTORY\"", kPrintMenu}},
      {"PS{Snap}{F1}{Snap}", {kStatementsMenu, kPrintMenu}},
      {"PSI{Snap}{F1}{Wait 1}{Snap}", {" INVOICE STATEMENT: Enter Invoice #:", kStatementsMenu}},
      {"PL{Snap}{F1}{Snap}", {kLabelsMenu, kPrintMenu}},
      {"PLB{Snap}{F1}{Snap}", {"PRINT LABELS BY CATEGORY", kLabelsMenu}},
      {"PLA{Snap}{F1}{Snap}", {" PRINT TEST LABELS FOR ALIGNMENT? (Y/N): ", kLabelsMenu}},
  };
  for (const auto& c : kCases) {
    Story story(c.keys);
    ASSERT_EQ(story.Snaps().size(), c.shown.size()) << c.keys;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_TRUE(Shows(story.Snaps()[i], c.shown[i])) << c.keys << " " << i;
      if (i > 0) {
        EXPECT_FALSE(Shows(story.Snaps()[i], c.shown[i - 1])) << c.keys << " " << i << ": the level is left";
      }
    }
    EXPECT_TRUE(story.session.host.printed.empty()) << c.keys;
  }
}

TEST(PrintMenu, F10AtEveryLevelLeadsToTheExitScreen) {
  for (const char* keys : {"P{F10}{Snap}", "PI{F10}{Snap}", "PI1{F10}{Snap}", "PI3{Enter}{F10}{Wait 1}{Snap}", "PA{F10}{Snap}",
                           "PS{F10}{Snap}", "PSS{F10}{Wait 1}{Snap}", "PL{F10}{Snap}", "PLB{F10}{Snap}", "PLBA{F10}{Wait 1}{Snap}",
                           "PLC{F10}{Snap}"}) {
    Story story(keys);
    ASSERT_EQ(story.Snaps().size(), 1u) << keys;
    EXPECT_TRUE(Shows(story.Snaps()[0], kExitScreen)) << keys;
  }
}

TEST(PrintMenu, APrinterThatIsNotReady) {
  const struct {
    const char* keys;
    const char* shown;
  } kCases[] = {
      {"PT{Snap}{F1}{Snap}", kPrintMenu},
      {"PA{Snap}{Esc}{Snap}", kPrintMenu},
      {"PI{Snap}{F10}{Snap}", kExitScreen},
  };
  for (const auto& c : kCases) {
    Story story(c.keys, false);
    ASSERT_EQ(story.Snaps().size(), 2u) << c.keys;
    EXPECT_TRUE(Shows(story.Snaps()[0], "PRINTER IS NOT READY:")) << c.keys;
    EXPECT_TRUE(Shows(story.Snaps()[1], c.shown)) << c.keys;
    EXPECT_TRUE(story.session.host.printed.empty()) << c.keys;
  }
}

TEST(PrintMenu, F1OrF10WhileAReportPrintsStopsIt) {
  const struct {
    const char* keys;
    const char* shown;
    const char* notPrinted;  // what a stopped report never prints
  } kCases[] = {
      {"PI1{Enter}{Wait 4}{F1}{Snap}", kLedgerMenu, "TOTALS OF THIS INVOICE LIST"},
      {"PI4{Wait 4}{F10}{Snap}", kExitScreen, "TOTALS OF THIS INVOICE LIST"},
      {"PSR{Wait 1}{F1}{Snap}", kStatementsMenu, "THANK YOU"},
      {"PA1{Wait 2}{F1}{Snap}", kPrintMenu, "SMITH"},
      {"PLAN{Wait 2}{F10}{Snap}", kExitScreen, "SMITH"},
  };
  for (const auto& c : kCases) {
    Story story(c.keys);
    ASSERT_EQ(story.Snaps().size(), 1u) << c.keys;
    EXPECT_TRUE(Shows(story.Snaps()[0], c.shown)) << c.keys;
    const std::string& printed = story.session.host.printed;
    EXPECT_FALSE(printed.empty()) << c.keys;
    EXPECT_EQ(printed.find(c.notPrinted), std::string::npos) << c.keys;
    EXPECT_EQ(printed.substr(printed.size() - 2), "\r\n") << c.keys << ": never a half line";
    EXPECT_EQ(story.session.host.printJobs.size(), 1u) << c.keys << ": what was printed is one job";
  }
}

}  // namespace
