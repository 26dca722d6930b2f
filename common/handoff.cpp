#include "common/handoff.h"

#include <vector>

#include "common/console.h"
#include "common/text_file.h"

namespace common {

std::optional<HandOff> TakeHandOff(bool toFirstComma) {
  if (!FileExists(kHandOffFile)) return std::nullopt;
  std::vector<std::string> lines;
  ReadTextLines(kHandOffFile, lines);
  lines.resize(3);
  if (toFirstComma) {
    for (std::string& line : lines) {
      size_t comma = line.find(',');
      if (comma != std::string::npos) line.erase(comma);
    }
  }
  FileDelete(kHandOffFile);
  return HandOff{lines[0], lines[1], lines[2]};
}

int WriteHandOff(const HandOff& handOff) {
  return ReplaceTextLines(kHandOffFile, {handOff.command, handOff.clockFormat, handOff.dateFormat});
}

}  // namespace common
