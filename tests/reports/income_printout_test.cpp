// The printed income summary, byte for byte: the letterhead of the default settings, every line
// of the "GROSS INCOME DATA" page for the fixture's totals, and the pre-printed stationery start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_main.h"
#include "tests/reports/income_fixture.h"

namespace {

using testing_support::Session;

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }
std::string Bars(int n) { return std::string(static_cast<size_t>(n), '|'); }

// Every line gets its CR LF, the last one too, so results can be joined directly and an empty
// string stands for a blank line.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The page of the fixture's "all invoices" summary after the heading.
std::string AllInvoicesBody() {
  // The figures follow from the fixture. Paid is 178.50 + 315.00 = 493.50, and the average is
  // 865.46 / 7 = 123.64. Exempt income is 15.00 of category 12 plus the untaxed invoices of 40.00
  // and 10.00, which makes 65.00; the taxable rest is 827.34 - 65.00 = 762.34. The form feed
  // stands outside Lines because no CR LF follows it. The subtitle is centred over the 78 dashes:
  // (78 - 26) / 2 = 26 blanks.
  return Lines({
             "\x1BP\x12" + Blanks(26) + "ALL INVOICES IN DATE RANGE",
             Dashes(78),
             "",
             Blanks(24) + "FROM: ALL-RECS  TO: ALL-RECS",
             "",
             "",
             "NUMBER OF INVOICES...........:   7     AVERAGE INVOICE.......: $        123.64",
             "NUMBER OF PAID INVOICES......:   2     AMOUNT PAID...........: $        493.50",
             "NUMBER OF UNPAID INVOICES....:   5     AMOUNT UNPAID.........: $        371.96",
             "",
             "",
             Dashes(78),
             "",
             Blanks(16) + "Sale Cat #1..................: $        100.00",
             Blanks(16) + "Sale Cat #2..................: $         50.00",
             Blanks(16) + "Sale Cat #3..................: $        200.00",
             Blanks(16) + "Sale Cat #4..................: $         80.00",
             Blanks(16) + "Sale Cat #5..................: $         10.00",
             Blanks(16) + "Sale Cat #6..................: $        300.00",
             Blanks(16) + "Sale Cat #7..................: $          0.00",
             Blanks(16) + "Sale Cat #8..................: $          0.00",
             Blanks(16) + "Sale Cat #9..................: $         40.00",
             Blanks(16) + "Sale Cat 10..................: $         12.34",
             Blanks(16) + "Labor Chrgs..................: $         20.00",
             Blanks(16) + "Shipping.....................: $         15.00",
             "",
             Blanks(16) + "TOTAL INCOME (Less Tax)......: $        827.34",
             "",
             Dashes(78),
             "",
             Blanks(16) + "TAX EXEMPT INCOME............: $         65.00",
             Blanks(16) + "TAXABLE INCOME...............: $        762.34",
             "",
             Blanks(16) + "TAX CHARGED.........(Total)..: $         38.12",
             Blanks(16) + "TAX COLLECTED................: $         23.50",
             Blanks(16) + "TAX UNCOLLECTED..............: $         14.62",
             "",
             "",
             "",
             Blanks(16) + Dashes(46),
             Blanks(16) + "TOTAL COMBINED GROSS INCOME..: $        865.46",
             Blanks(16) + Dashes(46),
         }) +
         "\x0C";
}

// The 1 picks all invoices, Enter on the empty start date leaves the range open, and each F5
// prints the totals on the screen. All keys are queued before the program runs.
TEST(IncomePrintout, OnePagePerF5UnderTheLetterhead) {
  Session session;
  income_test::WriteFixture(session);
  income_test::HandOffIncome(session);
  session.host.Type("1{Enter}{F5}{F5}");
  session.Run(control::ReportMain);

  // These 13 lines come before the body and hold the six lines of text that a user can replace.
  // The control byte belongs to the fourth line, after the title, and is compared like any other
  // character.
  const std::string letterhead = Lines({
      Dashes(79),
      Bars(79),
      Blanks(28) + "GROSS INCOME DATA",
      "\x12" + Bars(79),
      Dashes(79),
      "",
      Blanks(19) + "YOUR COMPANY'S NAME & ADDRESS GOES HERE",
      Blanks(25) + "To Insert Your Own Data In",
      Blanks(27) + "These Six Lines Of Text,",
      Blanks(23) + "Use The 'RECONFIGURE' Selection",
      Blanks(23) + "On The Main Menu. Then, When The",
      Blanks(19) + "Next Menu Appears, Select 'Page Header'.",
      "",
  });
  // The count is asserted first because the next lines index both jobs, and a missing one must end
  // the test here.
  ASSERT_EQ(session.host.printJobs.size(), 2u) << "one copy per F5, each its own job";
  EXPECT_EQ(session.host.printJobs[0], letterhead + AllInvoicesBody());
  // Equal jobs show that printing leaves the totals as they were: a second F5 neither adds to them
  // nor drops the letterhead.
  EXPECT_EQ(session.host.printJobs[1], session.host.printJobs[0]);
}

// Customer 88 is on no invoice, so the page also shows how a summary without any records prints.
TEST(IncomePrintout, SubtitlesAndPreprintedStationery) {
  Session session;
  income_test::WriteFixture(session);
  income_test::HandOffIncome(session);
  // "NO " as the reconfigure program saves it; three lines down to the first printed line; rules
  // of equals signs.
  income_test::WriteSettings(session, {{29, "NO "}, {30, "3"}, {15, "="}});
  session.host.Type("3{Enter}88{Enter}{Wait 1}{F5}");
  session.Run(control::ReportMain);

  ASSERT_EQ(session.host.printJobs.size(), 1u);
  // With the letterhead switched off, the job opens with the control bytes and the three blank
  // lines of setting 30, and the body follows at once. The rule under the subtitle uses the sign
  // from setting 15. The line for the number of invoices stops after the 0, since there is no
  // average to give, while the amount paid still prints as 0.00. The subtitle has 23 characters,
  // so its indent is (78 - 23) / 2 = 27, with the half dropped.
  const std::string expected = "\x1BP\x12" + Lines({"", "", ""}) +
                               Lines({
                                   "\x1BP\x12" + Blanks(27) + "FOR CUSTOMER NUMBER: 88",
                                   std::string(78, '='),
                                   "",
                                   Blanks(24) + "FROM: ALL-RECS  TO: ALL-RECS",
                                   "",
                                   "",
                                   "NUMBER OF INVOICES...........:   0 ",
                                   "NUMBER OF PAID INVOICES......:   0     AMOUNT PAID...........: $          0.00",
                               });
  // Only the start of the page is compared. A job shorter than the expected text gives a shorter
  // substring and fails the comparison without an exception.
  EXPECT_EQ(session.host.printJobs[0].substr(0, expected.size()), expected);
}

}  // namespace
