// What the main program takes from the settings file KV.CNF: the two starting numbers, the payment
// terms, the sales tax rate with the taxable categories and the tax field's name, the category
// names, and the date and clock formats. KV.CNF is only read here: the reconfigure program owns
// it. A file that is missing, foreign or too short gives the reconfigure program's defaults, and
// is left as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/settings.h"

namespace invoicing {

struct KvSettings {
  int64_t startingCustomerNumber = 3;  // the last customer number given out
  int64_t startingInvoiceNumber = 10000;
  std::array<std::string, 11> terms;  // terms[k], k = 1 to 10, trailing blanks removed
  float taxRate = 0.05f;
  std::array<bool, 13> taxable{};            // taxable[k], k = 1 to 12
  std::string taxFieldName = "SALES TAX";    // blank: no tax field
  std::array<std::string, 13> categoryName;  // categoryName[k], k = 1 to 12
  std::string dateFormat = "MM/DD/YY";
  bool clock24 = false;
  std::string clockFormatLine = "12";  // as the file holds it, for the hand-off file
  common::SettingsTable table;         // every line as read (or the defaults), for the printed invoice
};

// The settings of the running program, read at its start.
extern KvSettings Settings;

// Reads KV.CNF into Settings (and common::DateFormat, common::TodayMDY).
void LoadKvSettings();

// A tax rate text of the settings (".05", "6.25" is read as given) as the record's rate; a text
// that is no number, or a rate outside 0 to 1, is 0.
float TaxRateOf(std::string_view text);

}  // namespace invoicing
