// The reconfigure program in a test session: runs it with scripted keys and reads what it left in
// KV.CNF and RUNWHAT.DAT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/settings.h"
#include "common/text_file.h"
#include "platform/test_platform.h"
#include "reconfigure/cnf_kv36.h"
#include "tests/support/session.h"

namespace reconfigure_test {

using testing_support::Session;
using testing_support::Shows;

// Keys that empty the field the cursor is in (Home, then blanks to the end).
inline const std::string kClear = "{Home}{CtrlEnd}";

// Runs the program until it starts another one or the keys run out.
template <class S>
void RunReconfigure(S& session, std::string_view keys) {
  session.host.Type(keys);
  session.Run(reconfigure::ReconfigureMain);
}

// The lines of a text file of the session's directory, without their CR LF.
inline std::vector<std::string> FileLines(const testing_support::TempDir& dir, std::string_view name) {
  return common::SplitTextLines(dir.Read(name));
}

// Settings entry (1-63) as KV.CNF holds it: file line entry + 1.
inline std::string Saved(const testing_support::TempDir& dir, int entry) {
  auto lines = FileLines(dir, common::kSettingsFile);
  return static_cast<size_t>(entry) < lines.size() ? lines[static_cast<size_t>(entry)] : "<missing>";
}

// How often ErrorBeep sounded.
inline int ErrorBeeps(const platform::TestPlatform& host) {
  int count = 0;
  for (const auto& sound : host.sounds) count += sound == std::vector<platform::Note>{{100, 1}} ? 1 : 0;
  return count;
}

// Row (1-25) of a recorded screen text.
inline std::string Row(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row && start != std::string::npos; ++r) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return {};
  return screen.substr(start, screen.find('\n', start) - start);
}

// KV.CNF bytes for a table of settings.
inline std::string SettingsFileBytes(const common::SettingsTable& settings) {
  std::string bytes = std::string(common::kProgramTitle) + "\r\n";
  for (int entry = 1; entry <= 63; ++entry) bytes += settings[entry] + "\r\n";
  return bytes;
}

inline common::SettingsTable DefaultSettings() {
  common::SettingsTable settings;
  common::SetDefaultSettings(settings);
  return settings;
}

}  // namespace reconfigure_test
