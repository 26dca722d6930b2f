// The settings file KV.CNF: the suite's one settings file, shared by every program.
//
// Plain text in code page 437, exactly 64 lines, each ended by CR LF; one value a line, identified by
// its position alone. Line 1 is the title "MIRO-PLUS 3.6", whose last three characters are the file
// version. Files of versions 3.1 to 3.5 have 61 lines; lines 62 to 64 exist from version 3.6 on.
//
// In memory the values are a table of entries 1 to 64: entry N is file line N + 1 (entry 64 is never
// read, written or shown). The title is held apart.
//
//   line   entry  name                          form
//   1      -      title                         "MIRO-PLUS 3.6"
//   2-12   1-11   SalesCategoryName 1-11        at most 11 characters
//   13     12     StartingCustomerNumber        last customer number given out, digits
//   14     13     StartingInvoiceNumber         last invoice number given out, digits
//   15     14     HorizontalLineChar            one character
//   16     15     LeftFillerChar                one character
//   17     16     RightFillerChar               one character
//   18     17     InvoiceCopies                 "1" to "9"
//   19-28  18-27  TermsAndConditions 1-10       at most 25 characters
//   29     28     UseLetterhead                 "YES", "NO" or "NO "
//   30     29     InvoiceStartLine              "0" to "15", or empty (0)
//   31     30     AddressTabPosition            "1" labels, "2" to "45" window envelopes
//   32     31     InvoiceLastLine               at most 79 characters
//   33-38  32-37  PageHeaderLine 1-6            at most 50 characters
//   39-44  38-43  PageFooterLine 1-6            at most 66 characters
//   45     44     SalesTaxRate                  decimal fraction, ".05" = 5 %
//   46-57  45-56  TaxableCategory 1-12          "YES" or "NO"
//   58     57     SalesCategoryName 12          as lines 2-12
//   59     58     DoubleWideHeadings            "YES", "NO" or "NO "
//   60     59     CenterCommentLines            "YES", "NO" or "NO "
//   61     60     TaxFieldName                  at most 11 characters; blank = no tax
//   62     61     CurrencyQuery                 "YES", "NO" or "NO "            (from 3.6)
//   63     62     DateFormat                    "MM/DD/YY", "DD/MM/YY", "YY/MM/DD" (from 3.6)
//   64     63     ClockFormat                   "12" or "24"                    (from 3.6)
//
// Only the reconfigure program writes the file. Each program reads it with its own rules:
//  - the reconfigure program (`LoadSettings`): trims lines 2-61, keeps 62-64 as they stand, raises
//    the two starting numbers to 3;
//  - the reports program (`ReadReportSettings`): takes the lines as they stand, its own defaults;
//  - the packing-list program (`ReadPackingSettings`): only the copies and the page-header lines.
// A file with a foreign title, or with fewer lines than its version calls for, is deleted by the
// first two readers and their defaults apply.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* kSettingsFile = "KV.CNF";
inline constexpr const char* kProgramTitle = "MIRO-PLUS 3.6";
inline constexpr int kSettingsLines = 64;     // a version 3.6 file
inline constexpr int kOlderSettingsLines = 61;  // a version 3.1 to 3.5 file

// Entry numbers of the settings table (file line = entry + 1).
namespace setting {
constexpr int SalesCategoryName(int k) { return k <= 11 ? k : 57; }  // k = 1..12
constexpr int StartingCustomerNumber = 12;
constexpr int StartingInvoiceNumber = 13;
constexpr int HorizontalLineChar = 14;
constexpr int LeftFillerChar = 15;
constexpr int RightFillerChar = 16;
constexpr int InvoiceCopies = 17;
constexpr int TermsAndConditions(int k) { return 17 + k; }  // k = 1..10
constexpr int UseLetterhead = 28;
constexpr int InvoiceStartLine = 29;
constexpr int AddressTabPosition = 30;
constexpr int InvoiceLastLine = 31;
constexpr int PageHeaderLine(int k) { return 31 + k; }   // k = 1..6
constexpr int PageFooterLine(int k) { return 37 + k; }   // k = 1..6
constexpr int SalesTaxRate = 44;
constexpr int TaxableCategory(int k) { return 44 + k; }  // k = 1..12
constexpr int DoubleWideHeadings = 58;
constexpr int CenterCommentLines = 59;
constexpr int TaxFieldName = 60;
constexpr int CurrencyQuery = 61;
constexpr int DateFormat = 62;
constexpr int ClockFormat = 63;
}  // namespace setting

// The settings entries 1 to 64 (entry 0 does not exist).
class SettingsTable {
 public:
  std::string& operator[](int entry) { return entries_.at(static_cast<size_t>(entry) - 1); }
  const std::string& operator[](int entry) const { return entries_.at(static_cast<size_t>(entry) - 1); }
  friend bool operator==(const SettingsTable&, const SettingsTable&) = default;

 private:
  std::array<std::string, 64> entries_;
};

// True for the title of a version 3.1 to 3.5 file: its last three characters are "3.1" to "3.5".
bool IsOlderSettingsTitle(std::string_view title);

// ---- The reconfigure program ------------------------------------------------------------------

// Puts the reconfigure program's defaults into entries 1 to 63; entry 64 is left as it is.
void SetDefaultSettings(SettingsTable& settings);
// Fills the table from KV.CNF, or with the defaults when the file is missing or not recognised (a
// foreign title or too few lines: the file is deleted). A 3.1 to 3.5 file gets CurrencyQuery "YES",
// DateFormat "MM/DD/YY" and ClockFormat "12". The starting numbers are raised to "3".
void LoadSettings(SettingsTable& settings);
// Writes the title and entries 1 to 63 as KV.CNF. The new file is written beside the old one and
// takes its place only when complete and flushed, so KV.CNF is never left cut short. 0 or the DOS
// error (the old file then stays as it was).
int SaveSettings(const SettingsTable& settings);
// The file side of the reset to defaults: deletes KV.CNF and loads the (default) settings again.
void ResetSettingsFile(SettingsTable& settings);

// ---- The reports program ----------------------------------------------------------------------

// Puts the reports program's defaults (used when KV.CNF is missing) into entries 1 to 63.
void SetReportDefaultSettings(SettingsTable& settings);
// Reads KV.CNF as the reports program does: a title ending in "3.1" to "3.5" counts as current,
// otherwise line 1 must be "MIRO-PLUS 3.6" exactly, or the file is deleted and the defaults apply
// (likewise for a file with too few lines). Lines are taken as they stand. Lines 62 to 64 are read
// from a 3.6 file only; for an older one CurrencyQuery and ClockFormat are empty and DateFormat is
// handedDateFormat (the one the hand-off file gave).
void ReadReportSettings(SettingsTable& settings, std::string_view handedDateFormat);

// ---- The packing-list program -----------------------------------------------------------------

struct PackingSettings {
  std::string invoiceCopies;                 // line 18
  std::array<std::string, 6> pageHeaderLines;  // lines 33 to 38
};
// The packing-list program's defaults: "1" copy and its own six header lines.
PackingSettings DefaultPackingSettings();
// Reads lines 18 and 33 to 38 of KV.CNF without looking at the title. A missing file, or one too
// short to hold line 38, gives the defaults; the file is never deleted.
PackingSettings ReadPackingSettings();

// ---- Using the values -------------------------------------------------------------------------
// The file may have been edited by hand; where a program uses a value it takes it through these,
// so that no value can make it misbehave.

// A flag setting compared without its trailing blanks ("NO " is "NO").
bool SettingIs(std::string_view value, std::string_view flag);
// The date format if it is one of the three (trailing blanks ignored), else "MM/DD/YY".
std::string KnownDateFormat(std::string_view value);
// InvoiceStartLine as a count of lines, 0 to 15 (empty or not a number: 0).
int InvoiceStartLineCount(std::string_view value);
// AddressTabPosition as a column, 1 to 45.
int AddressTabColumn(std::string_view value);
// InvoiceCopies as a count, 1 to 9.
int InvoiceCopiesCount(std::string_view value);
// The first character of a frame or line character setting; fallback when it is empty.
char SettingChar(std::string_view value, char fallback);

}  // namespace common
