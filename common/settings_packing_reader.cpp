// The packing-list program's reading of KV.CNF: the number of copies and the page-header lines.
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "common/text_file.h"

namespace common {

PackingSettings ReadPackingSettings() {
  constexpr size_t kCopiesLine = 18;
  constexpr size_t kFirstHeaderLine = 33;
  constexpr size_t kLastHeaderLine = 38;
  std::vector<std::string> lines;
  if (!FileExists(kSettingsFile) || ReadTextLines(kSettingsFile, lines) != 0 || lines.size() < kLastHeaderLine) {
    return DefaultPackingSettings();
  }
  PackingSettings read;
  read.invoiceCopies = lines[kCopiesLine - 1];
  for (size_t k = 0; k < 6; ++k) read.pageHeaderLines[k] = lines[kFirstHeaderLine - 1 + k];
  return read;
}

}  // namespace common
