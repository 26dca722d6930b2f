/*
 * Copies the settings read from KV.CNF into the program-wide tables, then derives the values that
 * depend on them: the date texts, the clock and the base for new invoice numbers. The derived
 * values come last because they use the date format, clock format and table entries set before
 * them.
 */
#include "reports/control/report_settings.h"

#include <cmath>
#include <limits>

#include "common/console.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"

namespace control {
namespace {

namespace setting = common::setting;

// Rounds halves away from zero and clamps before the cast, since converting a double outside the
// int32_t range is undefined. A value of 1000.5 gives 1001, and 3000000000 gives 2147483647.
int32_t RoundedNumber(const std::string& text) {
  double value = std::round(common::Value(text));
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

void LoadReportSettings(std::string_view handedDateFormat) {
  common::SettingsTable settings;
  common::ReadReportSettings(settings, handedDateFormat);

  // Category 12 goes to entry 14, because entries 12 and 13 hold the starting numbers; the screen
  // code reads the names by these positions.
  for (int k = 1; k <= 11; ++k) CategoryTable[static_cast<size_t>(k)] = settings[setting::SalesCategoryName(k)];
  CategoryTable[12] = settings[setting::StartingCustomerNumber];
  CategoryTable[13] = settings[setting::StartingInvoiceNumber];
  CategoryTable[14] = settings[setting::SalesCategoryName(12)];
  CategoryTable[15] = settings[setting::TaxFieldName];
  HorizontalLineChar = settings[setting::HorizontalLineChar];
  LeftFillerChar = settings[setting::LeftFillerChar];
  RightFillerChar = settings[setting::RightFillerChar];
  InvoiceCopies = settings[setting::InvoiceCopies];
  for (int k = 1; k <= 10; ++k) TermsTable[static_cast<size_t>(k)] = settings[setting::TermsAndConditions(k)];
  UseLetterhead = settings[setting::UseLetterhead];
  InvoiceStartLine = settings[setting::InvoiceStartLine];
  AddressTabPosition = settings[setting::AddressTabPosition];
  InvoiceLastLine = settings[setting::InvoiceLastLine];
  for (int k = 1; k <= 6; ++k) {
    HeaderLines[static_cast<size_t>(k)] = settings[setting::PageHeaderLine(k)];
    FooterLines[static_cast<size_t>(k)] = settings[setting::PageFooterLine(k)];
  }
  SalesTaxRate = settings[setting::SalesTaxRate];
  for (int k = 1; k <= 12; ++k) TaxableTable[static_cast<size_t>(k)] = settings[setting::TaxableCategory(k)];
  DoubleWideHeadings = settings[setting::DoubleWideHeadings];
  CenterCommentLines = settings[setting::CenterCommentLines];
  CurrencyQuery = settings[setting::CurrencyQuery];
  ClockFormat = settings[setting::ClockFormat];
  // A date format that is none of the three (an older file read without a hand-off file, or a
  // file edited by hand) is taken as "MM/DD/YY", so that today's date is never empty.
  common::DateFormat = common::KnownDateFormat(settings[setting::DateFormat]);

  // Trailing blanks must go before the invoice screen pads a name with dots, or they would stand
  // as a gap between the two. This has to run before LoadScreens, which puts the names into proper
  // case.
  for (int k = 1; k <= 15; ++k) {
    std::string& entry = CategoryTable[static_cast<size_t>(k)];
    entry = common::RightTrim(common::UpperCase(entry));
  }

  // Follows the user's date format, so common::DateFormat must be set first; TodayMDY keeps one
  // fixed order whatever the user chose.
  TodayText = common::TodayTextIn(common::DateFormat);
  common::TodayMDY = common::TodayTextIn("MM/DD/YY");
  common::ClockSetup(common::SettingIs(ClockFormat, "24"), false, 9, 6, 58, 112);
  NextInvoiceBase = RoundedNumber(CategoryTable[13]);
}

}  // namespace control
