// Fuzz target: a damaged inventory file STOCKBIN.DAT, read as the packing-list program reads it
// at each file choice (every description without blanks and control characters at either end),
// then browsed in the editor's inventory window with keys taken from the input, and an entry
// copied into the list. Input: a count of keys (1 byte, up to 31), that many key bytes (each one
// of Down, Up, PgDn and PgUp), then the bytes of the file.
#include <stdlib.h>

#include <cstdint>
#include <span>
#include <string>

#include "common/program_state.h"
#include "packing/list_editor.h"
#include "packing/list_files.h"
#include "packing/packing_state.h"
#include "platform/test_platform.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Every description as the window may show it: 30 characters, nothing of code 32 or less in
// front, only blanks after its last character.
void CheckDescriptions() {
  for (const packing::InventoryEntry& entry : packing::InventoryList) {
    const std::string& desc = entry.StockDesc;
    if (desc.size() != static_cast<size_t>(packing::kStockDescWidth)) abort();
    size_t end = desc.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    if (IsControlOrBlank(desc[0]) || IsControlOrBlank(desc[end])) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Parts parts(data, size);
  static const char* const kKeys[] = {"{Down}", "{Up}", "{PgDn}", "{PgUp}"};
  std::string script;
  for (int count = parts.Byte() % 32; count > 0; --count) script += kKeys[parts.Byte() % 4];
  fuzz::WriteFile(packing::kInventoryFile, parts.Rest());

  platform::TestOptions options;
  options.directory = fuzz::Directory();
  platform::TestPlatform host(options);
  host.Type(script + "{Enter}");
  common::RunProgram(host, [] {
    packing::ResetPackingState();
    packing::LoadInventory();
    if (!packing::InventoryMissing.empty()) abort();
    CheckDescriptions();
    packing::CurrentLine = 1;
    packing::PickInventoryItem();
    if (packing::Line(1).LineDesc.size() != static_cast<size_t>(packing::kDescWidth)) abort();
  });
  return 0;
}
