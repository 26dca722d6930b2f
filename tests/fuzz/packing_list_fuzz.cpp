// Fuzz target: a packing-list file (*.CTN) not made by this program, loaded as the program loads
// a chosen list, drawn page by page as the editor shows it, saved and loaded again (which must
// give back every used line; a list read only in part is never saved) and printed.
// Input: the bytes of the file.
#include <stdlib.h>

#include <cstdint>
#include <span>

#include "common/program_state.h"
#include "packing/list_editor.h"
#include "packing/list_files.h"
#include "packing/list_printing.h"
#include "packing/packing_state.h"
#include "platform/test_platform.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

constexpr const char* kListFile = "FUZZ.CTN";

void DrawEveryPage() {
  for (int n = 1; n <= packing::kListLines; ++n) packing::DrawListLine(n);
  packing::ShowListTotal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteFile(kListFile, std::span<const uint8_t>(data, size));
  platform::TestOptions options;
  options.directory = fuzz::Directory();
  platform::TestPlatform host(options);
  host.Type("{Enter}{Enter}");  // for the box of a list read only in part
  common::RunProgram(host, [] {
    packing::ResetPackingState();
    packing::ListFileName = kListFile;
    if (!packing::LoadPackingList()) abort();  // the file is there and readable
    DrawEveryPage();
    if (!packing::ListReadInPart) {
      int used = packing::UsedLines(packing::PackingList);
      std::vector<uint8_t> before = packing::EncodeLines(packing::PackingList, used);
      if (!packing::SavePackingList() || !packing::LoadPackingList()) abort();
      if (packing::UsedLines(packing::PackingList) != used) abort();
      if (packing::EncodeLines(packing::PackingList, used) != before) abort();
    }
    packing::PrintPackingList("99", 1);
  });
  return 0;
}
