// The invoice selection by date: the range in each date format, all invoices, the reversed range,
// the ways out, and the rules of re-billing.
#include <gtest/gtest.h>

#include <string>

#include "common/formats.h"
#include "common/program_state.h"
#include "reports/control/report_settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/invoice_dates.h"
#include "tests/reports/income_fixture.h"

namespace {

using testing_support::Session;

// Results of one run of the selection. All but beeps are copied from program globals while the
// session is still running; beeps is counted from the host's sounds after it.
struct Outcome {
  std::string start, end;
  int32_t startKey = 0, endKey = 0;
  std::string allFlag;
  int resultKey = 0;
  size_t beeps = 0;
};

// The whole dialogue is queued before the program starts, so keys must hold the answers to every
// question in order. Format and mode are set inside the callback, once start-up is over and just
// before the selection reads them.
Outcome Select(const std::string& mode, const std::string& format, const std::string& keys, Session& session) {
  income_test::WriteFixture(session);
  session.host.Type(keys);
  Outcome outcome;
  income_test::RunAfterStartUp(session, [&] {
    common::DateFormat = format;
    // Today's text must be in the format just set, so this has to follow the assignment of
    // DateFormat.
    control::TodayText = common::TodayTextIn(format);
    control::ReportMode = mode;
    reports::SelectInvoiceDates();
    // The values fill Outcome by position, so their order must match its fields; the last 0 is
    // beeps.
    outcome = {reports::StartDateText, reports::EndDateText, reports::StartDateKey, reports::EndDateKey,
               reports::AllDatesFlag, common::ResultKey, 0};
  });
  // Adds 1 for a sound that is a single tone of 100 hertz and 0 for anything else, such as a sound
  // of several tones.
  for (const auto& sound : session.host.sounds) outcome.beeps += sound.size() == 1 && sound[0].hertz == 100;
  return outcome;
}

TEST(InvoiceDates, RangesAllInvoicesAndWaysOut) {
  const struct {
    const char* name;
    const char* format;
    // Six digits complete a date without Enter, so twelve give both dates. The reversed range
    // takes an Enter before the second pair.
    const char* keys;
    // Null where the user leaves: both date texts then go unchecked.
    const char* start;
    const char* end;
    // Keys are year, month and day as one number whatever the format: 02/29/96, 29/02/96 and
    // 96/02/29 all give 19960229. Year 04 becomes 2004, but 50 becomes 1950. All invoices and
    // leaving both give 19500101 twice.
    int32_t startKey, endKey;
    // "NO" comes with the choice of all invoices, and a range leaves the flag empty.
    const char* allFlag;
    int resultKey;
  } kCases[] = {
      {"empty start date", "MM/DD/YY", "{Enter}", "ALL-RECS", "ALL-RECS", 19500101, 19500101, "NO", 13},
      {"01/01/50 typed", "MM/DD/YY", "010150", "ALL-RECS", "ALL-RECS", 19500101, 19500101, "NO", 0},
      {"50/01/01 typed", "YY/MM/DD", "500101", "ALL-RECS", "ALL-RECS", 19500101, 19500101, "NO", 0},
      {"range", "MM/DD/YY", "020196022996", "02/01/96", "02/29/96", 19960201, 19960229, "", 0},
      {"range DD/MM/YY", "DD/MM/YY", "010296290296", "01/02/96", "29/02/96", 19960201, 19960229, "", 0},
      {"range YY/MM/DD", "YY/MM/DD", "960201960229", "96/02/01", "96/02/29", 19960201, 19960229, "", 0},
      {"one day, 2000s", "MM/DD/YY", "031504031504", "03/15/04", "03/15/04", 20040315, 20040315, "", 0},
      {"reversed, then asked again", "MM/DD/YY", "030196020196{Enter}020196030196", "02/01/96", "03/01/96",
       19960201, 19960301, "", 0},
      // Leaving: the callers read nothing but ResultKey.
      {"F10 at the start date", "MM/DD/YY", "{F10}", nullptr, nullptr, 19500101, 19500101, "", -68},
      {"Esc at the start date", "MM/DD/YY", "{Esc}", nullptr, nullptr, 19500101, 19500101, "", -59},
      {"F1 at the end date", "MM/DD/YY", "020196{F1}", nullptr, nullptr, 19500101, 19500101, "", -59},
  };
  for (const auto& c : kCases) {
    Session session;
    Outcome got = Select("", c.format, c.keys, session);
    if (c.start != nullptr) {
      EXPECT_EQ(got.start, c.start) << c.name;
      EXPECT_EQ(got.end, c.end) << c.name;
    }
    EXPECT_EQ(got.startKey, c.startKey) << c.name;
    EXPECT_EQ(got.endKey, c.endKey) << c.name;
    EXPECT_EQ(got.allFlag, c.allFlag) << c.name;
    EXPECT_EQ(got.resultKey, c.resultKey) << c.name;
  }
}

TEST(InvoiceDates, TheScreen) {
  Session session;
  Select("", "DD/MM/YY", "{Snap}", session);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& screen = session.host.snapshots[0];
  EXPECT_NE(income_test::Row(screen, 4).find("INVOICE SELECTION BY DATE"), std::string::npos);
  EXPECT_NE(income_test::Row(screen, 11).find("To Select 'ALL' Of the Invoices In The File Just Hit"), std::string::npos);
  // The 37 cells are 29 of label and 8 of date. The field being asked shows its separators, while
  // the end date, not yet reached, is eight plain dashes.
  EXPECT_EQ(income_test::Cells(screen, 14, 22, 37), "ENTER START DATE (DD/MM/YY): --/--/--") << "the date field on its dashes";
  EXPECT_EQ(income_test::Cells(screen, 16, 22, 37), "ENTER END DATE   (DD/MM/YY): --------");
  EXPECT_EQ(income_test::Cells(screen, 20, 15, 12), "[Esc = Exit]");

  Session rebill;
  Select("REBILL", "MM/DD/YY", "{Snap}", rebill);
  EXPECT_EQ(income_test::Row(rebill.host.snapshots.at(0), 11).find("To Select"), std::string::npos)
      << "re-billing needs a range: no word of selecting all";
}

TEST(InvoiceDates, ReBillingNeedsARangeThatEndsBeforeToday) {
  // Today is 03/15/96. Each refusal beeps and asks for both dates again.
  const struct {
    const char* name;
    // Each row ends with the same valid pair, so a refused entry must leave no trace in the final
    // range. An unusable start date is refused at once, before an end date is typed.
    const char* keys;
    size_t beeps;
  } kCases[] = {
      {"accepted", "030196031496", 0},
      {"empty start date", "{Enter}030196031496", 1},
      {"01/01/50", "010150030196031496", 1},
      {"ends today", "030196031596030196031496", 1},
      {"ends after today", "030196123196030196031496", 1},
  };
  for (const auto& c : kCases) {
    Session session;
    Outcome got = Select("REBILL", "MM/DD/YY", c.keys, session);
    EXPECT_EQ(got.start, "03/01/96") << c.name;
    EXPECT_EQ(got.end, "03/14/96") << c.name;
    EXPECT_EQ(got.endKey, 19960314) << c.name;
    EXPECT_EQ(got.beeps, c.beeps) << c.name;
  }
}

}  // namespace
