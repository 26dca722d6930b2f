// The built-in settings: the reconfigure program's defaults, the reports program's defaults for a
// missing KV.CNF, and the packing-list program's.
#include "common/settings.h"

namespace common {
namespace {

// The loop in SetCommonDefaults reads name k from index k - 1, so the array must keep twelve
// names; with fewer, the loop would read past its end. No name is longer than 11 characters, which
// the tenth keeps to by dropping the '#'.
constexpr const char* kCategoryNames[] = {"Sale Cat #1", "Sale Cat #2", "Sale Cat #3", "Sale Cat #4",
                                          "Sale Cat #5", "Sale Cat #6", "Sale Cat #7", "Sale Cat #8",
                                          "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS", "SHIPPING"};

// Ten texts for the ten terms entries, again read at k - 1, so the order here is the numbering in
// the settings.
constexpr const char* kTerms[] = {"PAID - CASH",         "PAID - CHECK",       "PAID - CREDIT CARD",
                                  "PREPAID ORDER",       "COLLECT ON DELIVERY", "NET CASH - 10 DAYS",
                                  "NET CASH - 15 DAYS",  "NET CASH - 30 DAYS", "DUE ON RECEIPT",
                                  "SPECIAL PRE-ARRANGEMENT"};

// Six lines, one for each page-header entry, put in by SetDefaultSettings. They differ from the
// report lines below in wording only, so a change to one set does not reach the others.
constexpr const char* kReconfigureHeader[] = {"YOUR COMPANY'S NAME & ADDRESS GOES HERE",
                                              "To Insert Your Own Personal Data",
                                              "In These Six Lines Of Text,",
                                              "Use The 'RECONFIGURE' Selection",
                                              "On The Main Menu. Then, After The Next",
                                              "Menu Appears, Select 'Page Header Information'."};
constexpr const char* kReconfigureFooter[] = {"WE APPRECIATE YOUR BUSINESS",
                                              "To Insert Your Own Personal Data",
                                              "In These Six Lines Of Text,",
                                              "Use The 'RECONFIGURE' Selection",
                                              "On The Main Menu. Then, After The Next",
                                              "Menu Appears, Select 'Page Footer Information'."};

constexpr const char* kReportHeader[] = {"YOUR COMPANY'S NAME & ADDRESS GOES HERE",
                                         "To Insert Your Own Data In",
                                         "These Six Lines Of Text,",
                                         "Use The 'RECONFIGURE' Selection",
                                         "On The Main Menu. Then, When The",
                                         "Next Menu Appears, Select 'Page Header'."};
constexpr const char* kReportFooter[] = {"WE APPRECIATE YOUR BUSINESS",
                                         "To Insert Your Own Data In",
                                         "These Six Lines Of Text,",
                                         "Use The 'RECONFIGURE' Selection",
                                         "On The Main Menu. Then, When The",
                                         "Next Menu Appears, Select 'Page Footer'."};

constexpr const char* kPackingHeader[] = {"YOUR COMPANY'S NAME & ADDRESS GOES HERE",
                                          "To Insert Your Own Data In",
                                          "These Six Lines Of Text,",
                                          "Run The 'RECONFIGURE' Menu Selection",
                                          "On The 'KV' Main Menu. Then, When The",
                                          "Next Menu Appears, Select 'Page Header'."};

// Builds 12 + 20 + 12 + 15 + 20 = 79 characters: two labels, each with 20 underscores to sign on,
// and 12 blanks between the two halves.
std::string InvoiceLastLineDefault() {
  return "Sales Rep.: " + std::string(20, '_') + std::string(12, ' ') + "Customer Rep.: " + std::string(20, '_');
}

// The values both programs share; the caller puts in the starting numbers, the header and footer
// lines and the currency query, which differ.
void SetCommonDefaults(SettingsTable& settings) {
  // Setting numbers count from 1 and the arrays from 0, hence k - 1. This function makes 48
  // assignments and each caller adds 15 (two numbers, twelve header and footer lines, the currency
  // query), which gives the 63 entries SaveSettings writes.
  for (int k = 1; k <= 12; ++k) settings[setting::SalesCategoryName(k)] = kCategoryNames[k - 1];
  settings[setting::HorizontalLineChar] = "-";
  settings[setting::LeftFillerChar] = "|";
  settings[setting::RightFillerChar] = "|";
  settings[setting::InvoiceCopies] = "1";
  for (int k = 1; k <= 10; ++k) settings[setting::TermsAndConditions(k)] = kTerms[k - 1];
  settings[setting::UseLetterhead] = "YES";
  settings[setting::InvoiceStartLine] = "0";
  settings[setting::AddressTabPosition] = "1";
  settings[setting::InvoiceLastLine] = InvoiceLastLineDefault();
  // Settings are held as text. Value reads this one as 0.05, since it accepts a point with no
  // digit before it.
  settings[setting::SalesTaxRate] = ".05";
  // Categories 1 to 11 are taxable, labor charges (11) among them; only 12, shipping, starts
  // untaxed.
  for (int k = 1; k <= 12; ++k) settings[setting::TaxableCategory(k)] = k <= 11 ? "YES" : "NO";
  settings[setting::DoubleWideHeadings] = "NO";
  settings[setting::CenterCommentLines] = "NO";
  settings[setting::TaxFieldName] = "SALES TAX";
  settings[setting::DateFormat] = "MM/DD/YY";
  settings[setting::ClockFormat] = "12";
}

}  // namespace

// Overwrites the whole table and needs nothing set beforehand. LoadSettings calls it when the file
// is absent, unreadable or rejected. The customer number 3 is also the floor to which LoadSettings
// raises a loaded number.
void SetDefaultSettings(SettingsTable& settings) {
  SetCommonDefaults(settings);
  settings[setting::StartingCustomerNumber] = "3";
  settings[setting::StartingInvoiceNumber] = "10000";
  for (int k = 1; k <= 6; ++k) {
    settings[setting::PageHeaderLine(k)] = kReconfigureHeader[k - 1];
    settings[setting::PageFooterLine(k)] = kReconfigureFooter[k - 1];
  }
  settings[setting::CurrencyQuery] = "YES";
}

// Used by ReadReportSettings in the same three cases, but with its own starting numbers, its own
// header and footer wording and the currency query off. Customer number 1 agrees with the floor in
// RaiseToOne.
void SetReportDefaultSettings(SettingsTable& settings) {
  SetCommonDefaults(settings);
  settings[setting::StartingCustomerNumber] = "1";
  settings[setting::StartingInvoiceNumber] = "9999";
  for (int k = 1; k <= 6; ++k) {
    settings[setting::PageHeaderLine(k)] = kReportHeader[k - 1];
    settings[setting::PageFooterLine(k)] = kReportFooter[k - 1];
  }
  settings[setting::CurrencyQuery] = "NO";
}

// Fills just the two things the packing list reads, copies and header lines. ReadPackingSettings
// returns this when the file is missing, unreadable or has fewer than 38 lines.
PackingSettings DefaultPackingSettings() {
  PackingSettings defaults;
  defaults.invoiceCopies = "1";
  // Here k runs from 0, because pageHeaderLines is indexed from 0, unlike the numbered settings
  // above.
  for (int k = 0; k < 6; ++k) defaults.pageHeaderLines[static_cast<size_t>(k)] = kPackingHeader[k];
  return defaults;
}

}  // namespace common
