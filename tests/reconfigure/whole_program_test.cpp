// The reconfigure program as a user meets it: one setting changed on every screen and saved with
// F10, and a renamed category seen by the reports program.
#include <gtest/gtest.h>

#include "common/handoff.h"
#include "reports/report_main.h"
#include "store/directory/data_setup.h"
#include "tests/reconfigure/reconfigure_fixture.h"
#include "tools/screens/screen_file.h"

namespace {

using reconfigure_test::kClear;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Session;
using reconfigure_test::Shows;

namespace setting = common::setting;

// KV.CNF as it must be after the run below, line by line.
std::string ExpectedSettingsFile() {
  const char* lines[] = {
      "MIRO-PLUS 3.6",
      "Sale Cat #1", "Sale Cat #2", "Sale Cat #3", "SOFTWARE   ", "Sale Cat #5", "Sale Cat #6", "Sale Cat #7",
      "Sale Cat #8", "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS",
      "3", "20000",
      "\xC4", "\xB1", "\xB1",
      "1",
      "PAID - CASH", "PAID - CHECK", "net 45", "PREPAID ORDER", "COLLECT ON DELIVERY", "NET CASH - 10 DAYS",
      "NET CASH - 15 DAYS", "NET CASH - 30 DAYS", "DUE ON RECEIPT", "SPECIAL PRE-ARRANGEMENT",
      "NO ", "4", "12",
      "Sales Rep.: ____________________            Customer Rep.: ____________________",
      "ACME TOOLS & DIES", "To Insert Your Own Personal Data", "In These Six Lines Of Text,",
      "Use The 'RECONFIGURE' Selection", "On The Main Menu. Then, After The Next",
      "Menu Appears, Select 'Page Header Information'.",
      "Thanks for shopping!", "To Insert Your Own Personal Data", "In These Six Lines Of Text,",
      "Use The 'RECONFIGURE' Selection", "On The Main Menu. Then, After The Next",
      "Menu Appears, Select 'Page Footer Information'.",
      ".0725",
      "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES",
      "SHIPPING   ",
      "YES", "NO", "GST",
      "YES", "DD/MM/YY", "24",
  };
  std::string bytes;
  for (const char* line : lines) bytes += std::string(line) + "\r\n";
  return bytes;
}

TEST(ReconfigureProgram, OneSettingChangedOnEveryScreenIsSavedByF10) {
  Session session;
  const std::string keys =
      "5{Enter}" + kClear + "Thanks for shopping!{F1}" +                              // footer line 1
      "6{Enter}" + kClear + "ACME TOOLS & DIES{F1}" +                                 // header line 1
      "7{Enter}GCAEA12{Enter}PB4{Enter}DY{F1}" +                                      // frames, envelopes, paper, double wide
      "8{Enter}{Enter}" + kClear + "20000{F1}" +                                      // invoice number
      "9{Enter}{Enter}{Enter}{Enter}" + kClear + "SOFTWARE" +                         // category 4, screen completed
      "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}" +
      "10{Enter}Y" + kClear + ".0725{PgDn}" + kClear + "yes{Enter}" + kClear + "GST{Enter}" +  // rate, flag 12, name
      "11{Enter}{Enter}{Enter}" + kClear + "net 45{F1}" +                             // term 3, left with F1
      "14{Enter}{Enter}" +                                                            // the settings list
      "16{Enter}22{Esc}" +                                                            // date and clock formats
      "{F10}";
  RunReconfigure(session, keys);
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
  EXPECT_EQ(session.dir.Read("KV.CNF"), ExpectedSettingsFile());
  EXPECT_FALSE(session.host.printed.empty());
  EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT"));
}

TEST(ReconfigureProgram, ARenamedCategoryReachesTheReportsProgram) {
  Session session;
  session.dir.Write("SCREENS.OVL", [] {
    auto bytes = screens::ScreenFileBytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }());
  ASSERT_TRUE(store::PrepareDataFiles().done);
  RunReconfigure(session, "9{Enter}{Enter}{Enter}{Enter}" + kClear + "SOFTWARE{F10}");
  ASSERT_EQ(session.host.startedProgram, "KV.EXE");

  common::SettingsTable read;
  common::ReadReportSettings(read, "MM/DD/YY");
  EXPECT_EQ(read[setting::SalesCategoryName(4)], "SOFTWARE");
  EXPECT_EQ(read[setting::SalesCategoryName(3)], "Sale Cat #3");

  // The income breakdown of all invoices: the totals screen names the category (in its own case).
  ASSERT_EQ(common::WriteHandOff({"INCOME", "12", "MM/DD/YY"}), 0);
  session.host.Type("1{Enter}{Snap}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(reconfigure_test::Row(session.host.snapshots[0], 16), "║ Software   ")) << session.host.snapshots[0];
}

}  // namespace
