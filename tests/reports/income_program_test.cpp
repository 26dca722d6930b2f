// The income breakdown as a user drives it: "INCOME" from the main program, a summary and its
// date range, the totals screen, F5 to print, and the ways back and out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_main.h"
#include "tests/reports/income_fixture.h"
#include "tests/store/record_fixture.h"

namespace {

using income_test::Cells;
using income_test::Row;
using testing_support::Session;

using testing_support::Shows;

// One run of the reports program on a fresh fixture. The constructor only writes the files and
// queues the keys, so a test can still replace a file or change the host before it calls Run.
struct Story {
  Session session;
  explicit Story(const std::string& keys) {
    income_test::WriteFixture(session);
    income_test::HandOffIncome(session);
    session.host.Type(keys);
  }
  void Run() { session.Run(control::ReportMain); }
  // Snapshots count from 0 in the order of the {Snap} marks in the keys. A missing one throws from
  // at() and so fails the test.
  const std::string& Snap(size_t i) const { return session.host.snapshots.at(i); }
};

// A text expected at a screen position, both counted from 1. Its length sets how many cells are
// compared, so blanks in it are checked as well.
struct Place {
  int row, col;
  const char* text;
};

// Choice 1, Enter on the empty start date: every total of the fixture (worked out by hand).
TEST(IncomeSummary, TotalsScreenOfAllInvoices) {
  // There is no {Snap} here: the checks read the host's screen as it stands when the run ends, in
  // bytes of code page 437, where snapshots are UTF-8.
  Story story("1{Enter}");
  story.Run();
  const auto& host = story.session.host;
  const Place kPlaces[] = {
      {2, 19, " ALL INVOICES IN DATE RANGE "},
      {2, 56, "ALL-RECS"},
      {2, 71, "ALL-RECS"},
      {4, 3, "Active Records: 7              "},
      {4, 45, "7"},
      {4, 68, "      123.64"},  // 865.46 / 7
      {6, 12, "2"},
      {6, 26, "       493.50"},
      {6, 53, "5"},
      {6, 67, "       371.96"},
      {10, 14, "       100.00"},
      {12, 14, "        50.00"},
      {14, 14, "       200.00"},
      {16, 14, "        80.00"},
      {18, 14, "        10.00"},
      {10, 40, "       300.00"},
      {12, 40, "             "},  // category 7 is 0: blank
      {14, 40, "             "},
      {16, 40, "        40.00"},
      {18, 40, "        12.34"},
      {10, 67, "        20.00"},
      {12, 67, "        15.00"},
      {14, 67, "        38.12"},  // tax
      {16, 67, "        65.00"},  // tax-exempt: category 12 of a taxed invoice, untaxed invoices
      {18, 67, "       762.34"},  // taxable
      {20, 3, "Tax Collected: $23.50"},
      {20, 57, "Tax Uncollected: $14.62"},
      {22, 24, "TOTAL GROSS SALES:"},
      {22, 43, "$        865.46"},
  };
  for (const Place& p : kPlaces) {
    EXPECT_EQ(host.Chars(p.row, p.col, static_cast<int>(std::string(p.text).size())), p.text)
        << "row " << p.row << ", column " << p.col;
  }
  // Byte B0 is the shade block that the snapshot tests below write as a UTF-8 glyph.
  EXPECT_EQ(host.Chars(8, 30, 20), std::string(20, '\xB0')) << "the working note is replaced";
  EXPECT_TRUE(Shows(host.Line(25), "F5 = Print This Data:"));
  // One cell of each kind of text is enough for the colours: gross total, category amount, tax
  // note, record count and subtitle each have a different attribute.
  EXPECT_EQ(host.Attr(22, 43), 15);
  EXPECT_EQ(host.Attr(10, 14), 14);
  EXPECT_EQ(host.Attr(20, 3), 23);
  EXPECT_EQ(host.Attr(4, 3), 7);
  EXPECT_EQ(host.Attr(2, 19), 79);
}

// The first digit is the choice, and six digits fill a date without Enter. From 02/01/96 to
// 03/01/96 both end days count: invoices 102, 103 and 107 give 225.00 + 40.00 + 10.00 = 275.00.
// Employee 3 has 178.50 + 40.00 = 218.50 and customer 27 has 178.50 + 225.00 = 403.50. Choice 4
// asks for nothing more and goes straight to its totals.
TEST(IncomeSummary, ChoicesFiltersAndSubtitles) {
  const struct {
    const char* keys;
    const char* subtitle;
    const char* from;
    const char* invoices;
    const char* gross;
    const char* paid;    // row 6, column 12
    const char* row8;    // centred on row 8
  } kCases[] = {
      {"1020196030196", " ALL INVOICES IN DATE RANGE ", "02/01/96", "3", "$        275.00", " ", "░░░░░░"},
      {"1031596031596", " ALL INVOICES IN DATE RANGE ", "03/15/96", "1", "$         84.00", " ", "░░░░░░"},
      {"2{Enter}3{Enter}{Wait 1}", "  FOR EMPLOYEE NUMBER - 3", "ALL-RECS", "2", "$        218.50", "1", "░░░░░░"},
      {"3{Enter}27{Enter}{Wait 1}", "  FOR CUSTOMER NUMBER: 27", "ALL-RECS", "2", "$        403.50", "1", " SMITH, JOHN "},
      {"3{Enter}88{Enter}{Wait 1}", "  FOR CUSTOMER NUMBER: 88", "ALL-RECS", "0", "$          0.00", " ", "░░░░░░"},
      {"4", " RECEIVABLES AS OF: 03/15/96", "        ", "5", "$        371.96", " ", "░░░░░░"},
  };
  for (const auto& c : kCases) {
    // Each case gets its own session and files, so no entry or total carries over from the case
    // before.
    Story story(std::string(c.keys) + "{Snap}");
    story.Run();
    ASSERT_EQ(story.session.host.snapshots.size(), 1u) << c.keys;
    const std::string& screen = story.Snap(0);
    const std::string subtitle = c.subtitle;
    EXPECT_EQ(Cells(screen, 2, 19, static_cast<int>(subtitle.size())), subtitle) << c.keys;
    EXPECT_EQ(Cells(screen, 2, 56, 8), c.from) << c.keys;
    EXPECT_EQ(Cells(screen, 4, 45, 1), c.invoices) << c.keys;
    EXPECT_EQ(Cells(screen, 22, 43, 15), c.gross) << c.keys;
    // With no paid invoice the count is left blank and not shown as 0.
    EXPECT_EQ(Cells(screen, 6, 12, 1), c.paid) << c.keys;
    // The whole row is searched because a centred name starts at a column that depends on its
    // length. Without a name the shading stays.
    EXPECT_TRUE(Shows(Row(screen, 8), c.row8)) << c.keys << "\n" << Row(screen, 8);
  }
}

TEST(IncomeSummary, ReceivablesAndAnEmptySummary) {
  // Receivables are the unpaid invoices alone: 865.46 - 493.50 = 371.96. The paid amount is
  // therefore blank, while the tax collected still shows as $0.00.
  Story receivables("4{Snap}");
  receivables.Run();
  const std::string& screen = receivables.Snap(0);
  EXPECT_EQ(Cells(screen, 22, 24, 18), "TOTAL RECEIVABLES:");
  EXPECT_EQ(Cells(screen, 6, 26, 13), "             ") << "no paid group";
  EXPECT_EQ(Cells(screen, 20, 3, 20), "Tax Collected: $0.00");

  // A customer number on no invoice: no average, no name, categories 9 and 10 and the gross 0.
  Story empty("3{Enter}88{Enter}{Wait 1}{Snap}");
  empty.Run();
  const std::string& none = empty.Snap(0);
  // The average has no value with 0 invoices, so its cells stay blank.
  EXPECT_EQ(Cells(none, 4, 68, 12), "            ");
  // Categories 9 and 10 print a zero here, unlike category 1 below and the empty categories of the
  // full summary, which stay blank.
  EXPECT_EQ(Cells(none, 16, 40, 13), "         0.00");
  EXPECT_EQ(Cells(none, 18, 40, 13), "         0.00");
  EXPECT_EQ(Cells(none, 10, 14, 13), "             ");
  EXPECT_EQ(Cells(none, 8, 30, 20), "░░░░░░░░░░░░░░░░░░░░");
}

TEST(IncomeSummary, TotalsAboveTheLargestAmountOfARecordShowWithPercent) {
  // Five untaxed invoices of 21,000,000.00 each: 105,000,000.00 is beyond 32 bits of cents and
  // beyond the pictures of the totals.
  Story story("1{Enter}");
  // Each record's 2,100,000,000 cents still fits in 32 bits, but five of them make 10,500,000,000.
  // Writing the file again before Run replaces the fixture's invoices.
  store::InvoiceRecord large = store_testing::Invoice(1, 5, "BIG BUYER", 19960301);
  large.InvCatTotal[0] = 2'100'000'000;
  large.InvTotal = 2'100'000'000;
  store_testing::WriteInvoices(story.session.dir, std::vector<store::InvoiceRecord>(5, large));
  story.Run();
  const auto& host = story.session.host;
  // The category field has 13 cells and the amount needs 14, so a percent sign marks the overflow.
  // The gross field has 14 cells after its dollar sign, which the amount fills exactly, so no
  // percent sign appears there.
  EXPECT_EQ(host.Chars(10, 14, 15), "%105,000,000.00");
  EXPECT_EQ(host.Chars(22, 43, 15), "$105,000,000.00");
  // Column 67 leaves 14 cells up to column 80, and the 15 characters lose their last one. The
  // first column of the following row must still show its border.
  EXPECT_EQ(host.Chars(6, 67, 14), "%105,000,000.0") << "cut at the end of the row";
  EXPECT_EQ(host.Chars(16, 67, 14), "%105,000,000.0");
  EXPECT_EQ(host.Chars(7, 1, 1), "\xC7") << "nothing runs on into the next row";
  EXPECT_EQ(host.Chars(17, 1, 1), "\xBA");
}

TEST(IncomeSummary, ActiveCountLeavesNoDigitOfTheRecordCount) {
  // 1,000 records, 998 of them erased: the record count "1000" stood at column 18 while the file
  // was read; "Active Records: 1" must not keep its last digits.
  Story story("1{Enter}");
  // Records are 804 bytes long. The first two, the header and invoice 101, are kept, and the fifth
  // is the erased one that is repeated 998 times, so only invoice 101 is active.
  std::string bytes = story.session.dir.Read("INVOICE.REC").substr(0, 2 * 804);
  std::string erased = story.session.dir.Read("INVOICE.REC").substr(4 * 804, 804);
  for (int i = 0; i < 998; ++i) bytes += erased;
  story.session.dir.Write("INVOICE.REC", bytes);
  story.Run();
  // The new digit lands in column 19, but the old count reached column 21. Without the blanks
  // behind it the row would read "Active Records: 100".
  EXPECT_EQ(story.session.host.Chars(4, 3, 31), "Active Records: 1              ");
}

// The first snapshot shows the message. One Enter then clears it, and the next answers the empty
// start date, so the second snapshot has the totals of all invoices. February 30 has the right
// form but is no calendar day, and a start date with an empty end date is refused like a reversed
// range.
TEST(IncomeSummary, BadEntriesAreRefusedAndAskedAgain) {
  const struct {
    const char* keys;
    const char* message;
  } kCases[] = {
      {"1023096{Snap}{Enter}{Enter}{Snap}", "INVALID DATE:"},
      {"1030196020196{Snap}{Enter}{Enter}{Snap}", "'START DATE' Is Higher Than 'END DATE':"},
      {"1031596{Enter}{Snap}{Enter}{Enter}{Snap}", "'START DATE' Is Higher Than 'END DATE':"},  // no end date
  };
  for (const auto& c : kCases) {
    Story story(c.keys);
    story.Run();
    ASSERT_EQ(story.session.host.snapshots.size(), 2u) << c.keys;
    EXPECT_TRUE(Shows(story.Snap(0), c.message)) << c.keys;
    EXPECT_TRUE(Shows(story.Snap(1), "ALL-RECS")) << c.keys << ": the start date asked again, then all invoices";
  }

  // An empty employee number is refused with a beep and the field is offered again.
  Story employee("2{Enter}{Enter}{Wait 1}3{Enter}{Wait 1}{Snap}");
  employee.Run();
  ASSERT_EQ(employee.session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(employee.Snap(0), 2), "  FOR EMPLOYEE NUMBER - 3"));
  EXPECT_FALSE(employee.session.host.sounds.empty());
}

// F1 goes up one level at a time, while F10 leads to the backup question from any of the four
// levels tried below: totals, date range, employee number and income menu.
TEST(IncomeSummary, BackLevelByLevelAndOut) {
  Story story("1{Enter}{F1}{Snap}1{F1}{Snap}{F1}{Snap}C");
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 3u);
  EXPECT_TRUE(Shows(story.Snap(0), "BREAKDOWN OF INCOME BY DATE & CATEGORY")) << "totals -> income menu";
  EXPECT_TRUE(Shows(story.Snap(1), "BREAKDOWN OF INCOME BY DATE & CATEGORY")) << "date range -> income menu";
  EXPECT_TRUE(Shows(story.Snap(2), "M A I N   M E N U")) << "income menu -> main menu";
  // The C typed at the main menu ends the run by starting the main program.
  EXPECT_EQ(story.session.host.startedProgram, "KV.EXE");

  for (const char* keys : {"1{Enter}{F10}{Snap}", "1{F10}{Snap}", "2{Enter}{F10}{Wait 1}{Snap}", "{F10}{Snap}"}) {
    Story out(keys);
    out.Run();
    ASSERT_EQ(out.session.host.snapshots.size(), 1u) << keys;
    EXPECT_TRUE(Shows(out.Snap(0), " BACKUP THE DATA FILES? (Y/N): ")) << keys;
  }
}

TEST(IncomeSummary, PrinterNotReadyAndGivingUp) {
  Story story("1{Enter}{F5}{Snap}{F1}{Snap}");
  // The printer stays unready for the whole run, so F5 can only bring up the message. F1 then
  // gives up the printing and returns to the income menu, not to the totals.
  story.session.host.printerReady = false;
  story.Run();
  ASSERT_EQ(story.session.host.snapshots.size(), 2u);
  EXPECT_TRUE(Shows(Row(story.Snap(0), 24), "PRINTER IS NOT READY:"));
  EXPECT_TRUE(Shows(story.Snap(1), "BREAKDOWN OF INCOME BY DATE & CATEGORY"));
  // Not even the control bytes at the start of a page may have reached the printer.
  EXPECT_TRUE(story.session.host.printed.empty());
}

}  // namespace
