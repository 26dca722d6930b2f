// The reports program's reading of KV.CNF.
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "common/text_file.h"

namespace common {
namespace {

// Value gives 0 for a blank or non-numeric text, so those become "1" as well; a text worth 1 or
// more keeps its exact spelling.
void RaiseToOne(std::string& number) {
  if (Value(number) < 1) number = "1";
}

}  // namespace

void ReadReportSettings(SettingsTable& settings, std::string_view handedDateFormat) {
  std::vector<std::string> lines;
  if (!FileExists(kSettingsFile) || ReadTextLines(kSettingsFile, lines) != 0) {
    SetReportDefaultSettings(settings);
    return;
  }
  std::string title = lines.empty() ? std::string() : lines[0];
  bool older = IsOlderSettingsTitle(title);
  if (older) title = kProgramTitle;
  size_t needed = older ? kOlderSettingsLines : kSettingsLines;
  if (title != kProgramTitle || lines.size() < needed) {
    // A file with a foreign title or too few lines is deleted, while one that could not be read is
    // left in place above.
    FileDelete(kSettingsFile);
    SetReportDefaultSettings(settings);
    return;
  }
  for (int entry = 1; entry <= 60; ++entry) settings[entry] = lines[static_cast<size_t>(entry)];
  if (older) {
    settings[setting::CurrencyQuery].clear();
    // An older file supplies entries 1 to 60 only, so the date format comes from the caller.
    settings[setting::DateFormat] = std::string(handedDateFormat);
    settings[setting::ClockFormat].clear();
  } else {
    for (int entry = 61; entry <= 63; ++entry) settings[entry] = lines[static_cast<size_t>(entry)];
  }
  RaiseToOne(settings[setting::StartingCustomerNumber]);
  RaiseToOne(settings[setting::StartingInvoiceNumber]);
}

}  // namespace common
