// The reconfigure program's side of KV.CNF: loading with its version rule, saving whole, and the
// file side of the reset to defaults.
#include <vector>

#include "common/console.h"
#include "common/settings.h"
#include "common/text_file.h"

namespace common {
namespace {

void RaiseToThree(std::string& number) {
  if (Value(number) < 3) number = "3";
}

}  // namespace

bool IsOlderSettingsTitle(std::string_view title) {
  if (title.size() < 3) return false;
  std::string_view version = title.substr(title.size() - 3);
  return version == "3.1" || version == "3.2" || version == "3.3" || version == "3.4" || version == "3.5";
}

void LoadSettings(SettingsTable& settings) {
  std::vector<std::string> lines;
  if (!FileExists(kSettingsFile) || ReadTextLines(kSettingsFile, lines) != 0) {
    // No file, or one that cannot be read now: the defaults, and the file stays as it is.
    SetDefaultSettings(settings);
    return;
  }
  // The version is taken from the title without its blanks, so that a title padded with blanks is
  // still read as the 3.6 file it is.
  std::string title = lines.empty() ? std::string() : Trim(lines[0]);
  bool older = IsOlderSettingsTitle(title);
  if (older) title = kProgramTitle;
  size_t needed = older ? kOlderSettingsLines : kSettingsLines;
  if (title != kProgramTitle || lines.size() < needed) {
    // Another product, another version, or a file cut short: it is not ours to read.
    FileDelete(kSettingsFile);
    SetDefaultSettings(settings);
    return;
  }
  for (int entry = 1; entry <= 60; ++entry) settings[entry] = Trim(lines[static_cast<size_t>(entry)]);
  if (older) {
    settings[setting::CurrencyQuery] = "YES";
    settings[setting::DateFormat] = "MM/DD/YY";
    settings[setting::ClockFormat] = "12";
  } else {
    for (int entry = 61; entry <= 63; ++entry) settings[entry] = lines[static_cast<size_t>(entry)];
  }
  RaiseToThree(settings[setting::StartingCustomerNumber]);
  RaiseToThree(settings[setting::StartingInvoiceNumber]);
}

int SaveSettings(const SettingsTable& settings) {
  std::vector<std::string> lines;
  lines.reserve(kSettingsLines);
  lines.emplace_back(kProgramTitle);
  for (int entry = 1; entry <= 63; ++entry) lines.push_back(settings[entry]);
  return ReplaceTextLines(kSettingsFile, lines);
}

void ResetSettingsFile(SettingsTable& settings) {
  FileDelete(kSettingsFile);
  LoadSettings(settings);
}

}  // namespace common
