// Fuzz target: a damaged or hand-edited settings file KV.CNF, through the three programs' readers:
// the reconfigure program's load (whose table must read back the same after a save), the reports
// program's settings tables, today's date and clock, the packing-list program's copies and
// page-heading lines, and the main program's numbers, terms, tax and category names; then every value through the helpers the programs use it with. Input: the
// bytes of the file.
#include <stdlib.h>

#include <cstdint>
#include <span>

#include "common/program_state.h"
#include "common/settings.h"
#include "invoicing/kv_settings.h"
#include "packing/list_files.h"
#include "packing/packing_state.h"
#include "platform/test_platform.h"
#include "reports/control/report_settings.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

void UseEveryValue(const common::SettingsTable& settings) {
  for (int entry = 1; entry <= 63; ++entry) {
    const std::string& value = settings[entry];
    common::SettingIs(value, "YES");
    common::KnownDateFormat(value);
    common::InvoiceStartLineCount(value);
    common::AddressTabColumn(value);
    common::InvoiceCopiesCount(value);
    common::SettingChar(value, '-');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  platform::TestOptions options;
  options.directory = fuzz::Directory();
  platform::TestPlatform host(options);
  common::RunProgram(host, [&] {
    // The reconfigure program's load: what it saves reads back as the same table.
    fuzz::WriteFile(common::kSettingsFile, file);
    common::SettingsTable loaded;
    common::LoadSettings(loaded);
    UseEveryValue(loaded);
    if (common::SaveSettings(loaded) == 0) {
      common::SettingsTable again;
      common::LoadSettings(again);
      if (!(again == loaded)) abort();
    }

    fuzz::WriteFile(common::kSettingsFile, file);
    common::SettingsTable report;
    common::ReadReportSettings(report, "DD/MM/YY");
    UseEveryValue(report);
    fuzz::WriteFile(common::kSettingsFile, file);
    control::LoadReportSettings("YY/MM/DD");

    fuzz::WriteFile(common::kSettingsFile, file);
    packing::ResetPackingState();
    packing::ReadSettings();
    common::InvoiceCopiesCount(packing::CopiesText);

    // The main program only reads the file, and leaves one it does not take as it is.
    fuzz::WriteFile(common::kSettingsFile, file);
    invoicing::LoadKvSettings();
    UseEveryValue(invoicing::Settings.table);
    invoicing::TaxRateOf(invoicing::Settings.table[1]);
  });
  return 0;
}
