/*
 * Writes an empty but complete data directory and repeats the start-up of the reports program
 * without its dispatch. StartUp needs the files of WriteDataDirectory to be in place; it does not
 * read RUNWHAT.DAT, so its date format is fixed here.
 */
#include "tests/reports/control_fixture.h"

#include "common/dialogue.h"
#include "reports/control/data_files.h"
#include "reports/control/report_settings.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "store/records/record_files.h"
#include "tests/store/record_fixture.h"
#include "tools/screens/screen_file.h"

namespace control_test {

std::string ScreenFileBytes() {
  auto bytes = screens::ScreenFileBytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteDataDirectory(testing_support::Session& session) { WriteDataDirectory(session.dir); }

void WriteDataDirectory(const testing_support::TempDir& dir) {
  dir.Write("SCREENS.OVL", ScreenFileBytes());
  store_testing::WriteCustomers(dir, {});
  store_testing::WriteInvoices(dir, {});
}

void WriteHandOff(testing_support::Session& session, const std::string& command, const std::string& dateFormat) {
  session.dir.Write("RUNWHAT.DAT", command + "\r\n12\r\n" + dateFormat + "\r\n");
}

void StartUp() {
  // The resets come before the loads, so values left by an earlier test in the same process do not
  // reach this one.
  control::ResetReportState();
  control::ResetScreens();
  store::ResetStoreState();
  control::LoadReportSettings("MM/DD/YY");
  control::LoadScreens();
  control::OpenDataFiles();
  common::EditOptions("-", true, true, true, true);
}

}  // namespace control_test
