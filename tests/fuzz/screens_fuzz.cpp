// Fuzz target: a damaged screen image file SCREENS.OVL, loaded as the reports program starts
// (with the category names of the default settings written into screens 1 and 8), then every
// screen shown: whole, in its rectangle, as the pop-up and back, and the help screen last (it
// waits for a key, which ends the run). Input: the bytes of the file.
#include <cstdint>
#include <span>

#include "common/program_state.h"
#include "common/screen_table.h"
#include "common/settings.h"
#include "platform/test_platform.h"
#include "reports/control/report_settings.h"
#include "reports/control/screens.h"
#include "tests/fuzz/fuzz_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(control::kScreenFile, std::span<const uint8_t>(data, size));
  fuzz::RemoveFile(common::kSettingsFile);
  platform::TestOptions options;
  options.directory = fuzz::Directory();
  platform::TestPlatform host(options);
  common::RunProgram(host, [] {
    control::ResetScreens();
    control::LoadReportSettings("MM/DD/YY");
    control::LoadScreens();
    for (int n = 1; n <= 16; ++n) {
      control::ShowScreen(n);
      if (n == 4) control::ShowScreen(100);
    }
    control::ShowScreen(17);
  });
  return 0;
}
