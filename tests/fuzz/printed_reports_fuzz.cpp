// Fuzz target: damaged record files CUSTOMER.REC and INVOICE.REC, as the printed reports meet them:
// the reports program started with "PRINT" (its indexes built from the records at start-up), then
// one report chosen by the input, which shows each customer or invoice on the screen straight from
// its record and prints it (directories, telephone list, ledgers, statements, labels). Input: one
// byte choosing the report, the customer file's length (2 bytes, little-endian) and bytes, then the
// invoice file's bytes.
#include <cstdint>
#include <string_view>

#include "common/handoff.h"
#include "common/program_state.h"
#include "common/screen_table.h"
#include "common/settings.h"
#include "platform/test_platform.h"
#include "reports/report_main.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/fuzz/fuzz_directory.h"
#include "tools/screens/screen_file.h"

namespace {

// The print menu's keys of each report; the program ends when the keys run out.
constexpr std::string_view kReports[] = {
    "A1", "A2", "T", "I1{Enter}", "I2{Enter}1{Enter}", "I4", "I5{Enter}", "SR", "LAN", "LCN",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Parts parts(data, size);
  const std::string_view keys = kReports[parts.Byte() % std::size(kReports)];
  fuzz::MemoryDirectory directory;
  testing_support::MemoryDisk& disk = directory.disk();
  disk.Put(store::kCustomerFile, parts.Next());
  disk.Put(store::kInvoiceFile, parts.Rest());
  disk.Put(control::kScreenFile, screens::ScreenFileBytes());
  disk.Put(common::kHandOffFile, "PRINT\r\n12\r\nMM/DD/YY\r\n");

  testing_support::MemoryFiles<platform::TestPlatform> host(disk, platform::TestOptions{});
  host.Type(keys);
  common::RunProgram(host, control::ReportMain);
  return 0;
}
