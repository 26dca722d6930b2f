// Fuzz target: a damaged hand-off file RUNWHAT.DAT, read as it is (the reports program) and up to
// each line's first comma (the packing-list program), then the start of both programs on it,
// which read it themselves, act on its command word and date format, and end at their first wait
// for a key. Input: the bytes of the file.
#include <cstdint>
#include <span>

#include "common/handoff.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "packing/cratedoc.h"
#include "platform/test_platform.h"
#include "reports/report_main.h"
#include "tests/fuzz/fuzz_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  platform::TestOptions options;
  options.directory = fuzz::Directory();
  platform::TestPlatform host(options);
  for (bool toFirstComma : {false, true}) {
    fuzz::WriteFile(common::kHandOffFile, file);
    common::RunProgram(host, [&] {
      if (auto handOff = common::TakeHandOff(toFirstComma)) common::KnownDateFormat(handOff->dateFormat);
    });
  }
  fuzz::WriteFile(common::kHandOffFile, file);
  common::RunProgram(host, packing::CrateDocMain);
  fuzz::WriteFile(common::kHandOffFile, file);
  common::RunProgram(host, control::ReportMain);
  return 0;
}
