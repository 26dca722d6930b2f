/*
 * Turns the lines of the settings file into typed values that the rest of the program reads from
 * one shared object, Settings. A load starts from the struct's own defaults, fills a table with
 * the file's lines or with the standard ones, and converts the table's texts, so both cases take
 * the same path. It ends by setting the date format and today's date that the common code shares.
 */
#include "invoicing/kv_settings.h"

#include <vector>

#include "common/console.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "common/text_file.h"

namespace invoicing {

KvSettings Settings;

namespace {

// The settings table of the file when it is one the suite wrote (a current title, or a 3.1 to 3.5
// title with its 61 lines), else the reconfigure program's defaults.
bool ReadTable(common::SettingsTable& table, bool& current) {
  // Filled first, so that every early return leaves a complete table, and an older, shorter file
  // keeps the defaults for the lines it lacks.
  common::SetDefaultSettings(table);
  std::vector<std::string> lines;
  if (common::ReadTextLines(common::kSettingsFile, lines) != 0 || lines.empty()) return false;
  const std::string title = common::Trim(lines[0]);
  current = title == common::kProgramTitle;
  const bool older = !current && common::IsOlderSettingsTitle(title);
  const size_t needed = current ? common::kSettingsLines : common::kOlderSettingsLines;
  if ((!current && !older) || lines.size() < needed) return false;
  for (size_t line = 2; line <= needed; ++line) table[static_cast<int>(line - 1)] = lines[line - 1];
  return true;
}

int64_t StartingNumber(const std::string& text, int64_t fallback) {
  const double value = common::Value(text);
  // The negated test also sends a NaN to the fallback. A fraction is cut off: 12.7 gives 12.
  if (!(value >= 0) || value > 999999999) return fallback;
  return static_cast<int64_t>(value);
}

}  // namespace

float TaxRateOf(std::string_view text) {
  const double rate = common::Value(common::Trim(text));
  // The rate is a fraction, not a percentage: .05 stays 0.05, while 6.25 lies above 1 and gives 0.
  return rate >= 0 && rate <= 1 ? static_cast<float>(rate) : 0.0f;
}

void LoadKvSettings() {
  Settings = KvSettings{};
  common::SettingsTable table;
  bool current = false;
  ReadTable(table, current);
  namespace s = common::setting;
  Settings.startingCustomerNumber = StartingNumber(table[s::StartingCustomerNumber], 3);
  Settings.startingInvoiceNumber = StartingNumber(table[s::StartingInvoiceNumber], 10000);
  for (int k = 1; k <= 10; ++k)
    Settings.terms[static_cast<size_t>(k)] = common::RightTrim(table[s::TermsAndConditions(k)]);
  Settings.taxRate = TaxRateOf(table[s::SalesTaxRate]);
  for (int k = 1; k <= 12; ++k) {
    Settings.taxable[static_cast<size_t>(k)] = common::SettingIs(table[s::TaxableCategory(k)], "YES");
    std::string name = common::Trim(table[s::SalesCategoryName(k)]);
    common::ProperCase(name);
    Settings.categoryName[static_cast<size_t>(k)] = name;
  }
  Settings.taxFieldName = common::UpperCase(common::Trim(table[s::TaxFieldName]));
  // Follows the title alone: an older title or a missing file keeps the struct's MM/DD/YY and
  // 12-hour clock.
  if (current) {
    Settings.dateFormat = common::KnownDateFormat(table[s::DateFormat]);
    Settings.clock24 = common::SettingIs(table[s::ClockFormat], "24");
  }
  Settings.clockFormatLine = Settings.clock24 ? "24" : "12";
  Settings.table = table;
  common::DateFormat = Settings.dateFormat;
  common::TodayMDY = common::TodayTextIn("MM/DD/YY");
}

}  // namespace invoicing
