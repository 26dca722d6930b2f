// Fuzz target: a damaged replacement list NEWFILES.LST, as the next start of a program meets it
// beside the data files and some of their new files: kvdata check's lines about the leftovers, and
// the settling that finishes a whole list. Input: one byte whose low seven bits say which of the
// seven new files (CUSTOMER.NEW, INVOICE.NEW and NAME.NEW of the five indexes) are there, then the
// list's bytes. Whatever the list says, every data file must afterwards hold its own old bytes or
// those of its own new file, and a file that is no data file must be left as it was.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/batch_platform.h"
#include "store/directory/leftovers.h"
#include "store/directory/reindex.h"
#include "store/directory/replace_files.h"
#include "store/records/record_files.h"
#include "tests/fuzz/fuzz_directory.h"

namespace {

std::vector<std::string> DataFiles() {
  std::vector<std::string> names{store::kCustomerFile, store::kInvoiceFile};
  for (const std::string& index : store::IndexFileNames()) names.push_back(index);
  return names;
}

void Write(const std::string& name, const std::string& text) {
  fuzz::WriteFile(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string Read(const std::string& name) {
  std::ifstream in(fuzz::Directory() + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> kDataFiles = DataFiles();
  fuzz::Parts parts(data, size);
  const uint8_t present = parts.Byte();
  for (size_t i = 0; i < kDataFiles.size(); ++i) {
    const std::string& name = kDataFiles[i];
    Write(name, "old " + name);
    if ((present >> i & 1) != 0) {
      Write(store::NewIndexFileName(name), "new " + name);
    } else {
      fuzz::RemoveFile(store::NewIndexFileName(name));
    }
  }
  Write("KV.CNF", "settings");
  fuzz::WriteFile(store::kReplacementList, parts.Rest());

  platform::BatchPlatform batch(fuzz::Directory());
  platform::ProgramScope scope(batch);
  store::ListLeftovers();
  store::SettleLeftovers();
  store::ListLeftovers();
  for (const std::string& name : kDataFiles) {
    const std::string bytes = Read(name);
    if (bytes != "old " + name && bytes != "new " + name) abort();
  }
  if (Read("KV.CNF") != "settings") abort();
  fuzz::RemoveFile(store::kReplacementList);
  return 0;
}
