// kvdata makes a data directory the reports program starts in: init and demo write SCREENS.OVL,
// and demo writes the demo company's KV.CNF.
#include <gtest/gtest.h>

#include <sstream>

#include "common/settings.h"
#include "common/text_file.h"
#include "reports/report_main.h"
#include "store/directory/demo_data.h"
#include "tests/reports/control_fixture.h"
#include "tools/kvdata/kvdata.h"

namespace {

using testing_support::Session;

// Passes back the status alone and drops the tool's texts. No input file can be opened, which
// suits init and demo as used here: the numbers after --customers and --invoices are counts, not
// paths.
int RunKvdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  kvdata::Host host;
  host.openFile = [](const std::string&) { return std::unique_ptr<store::TextSource>(); };
  host.makeDirectory = [](const std::string&) { return true; };
  host.lockDirectory = [](const std::string&, std::string&) { return true; };
  return kvdata::RunKvdata(args, out, err, host);
}

TEST(KvdataDirectory, InitWritesTheScreenFileAndTheReportsProgramStartsThere) {
  Session session;
  ASSERT_EQ(RunKvdata({"init", session.dir.path()}), 0);
  EXPECT_EQ(session.dir.Read("SCREENS.OVL"), control_test::ScreenFileBytes());
  EXPECT_FALSE(session.dir.Exists("KV.CNF")) << "init leaves the settings to their defaults";
  // The hand-off file is not part of what init writes, so the test adds it to reach the main menu
  // without the start prompt.
  control_test::WriteHandOff(session, "MENU");
  session.host.Type("{Snap}E{Enter}x");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("M A I N   M E N U"), std::string::npos);
  // The backups match the record files, so the program could open and copy what init made.
  EXPECT_EQ(session.dir.Read("CUSTOMER.BAK"), session.dir.Read("CUSTOMER.REC"));
  EXPECT_EQ(session.dir.Read("INVOICE.BAK"), session.dir.Read("INVOICE.REC"));
}

TEST(KvdataDirectory, DemoWritesTheDemoCompanySettings) {
  Session session;
  ASSERT_EQ(RunKvdata({"demo", session.dir.path(), "--customers", "20", "--invoices", "30"}), 0);
  std::vector<std::string> lines;
  int read = -1;
  common::SettingsTable settings;
  // Both calls name KV.CNF without a path, so they run inside the session whose directory holds
  // it.
  session.Run([&] {
    read = common::ReadTextLines("KV.CNF", lines);
    common::LoadSettings(settings);
  });
  ASSERT_EQ(read, 0);
  ASSERT_EQ(lines.size(), 64u);
  EXPECT_EQ(lines[0], "MIRO-PLUS 3.6");
  // Header lines count from 1 and the demo company's list from 0, hence k - 1.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(settings[common::setting::PageHeaderLine(k)], store::DemoCompanyHeaderLines()[static_cast<size_t>(k - 1)]);
  }
  EXPECT_EQ(settings[common::setting::SalesCategoryName(1)], store::DemoCategoryNames()[0]);
  // The settings hold the last number given out, not the next one: 20 customers from 101 end at
  // 120, and 30 invoices from 10001 end at 10030.
  EXPECT_EQ(settings[common::setting::StartingCustomerNumber], "120") << "customers are numbered from 101";
  EXPECT_EQ(settings[common::setting::StartingInvoiceNumber], "10030") << "invoices are numbered from 10001";
  EXPECT_TRUE(session.dir.Exists("SCREENS.OVL"));
}

}  // namespace
