// The reports program's program-wide values: the command being run, the mode word of the running
// function, the settings tables taken from KV.CNF, today's date and the way the program leaves.
//
// They are set at start-up and read by every report. `ResetReportState` puts them back to their
// values before start-up, so that a test can run the program many times in one process.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace control {

inline constexpr const char* ReconfigureProgram = "CNF-KV36.EXE";
inline constexpr const char* MainProgram = "KV.EXE";

// The command word being run: "INCOME", "PRINT", "REBILL", or a main-menu letter ("R").
extern std::string Command;
// The mode word of the running function (a menu key, or one of the words below); empty between
// functions.
extern std::string ReportMode;
// The mode words: the income summary being printed, re-billing, a re-billed invoice being saved.
inline constexpr const char* kSalesSheetMode = "SalesSheet";
inline constexpr const char* kRebillMode = "REBILL";
inline constexpr const char* kNewInvoiceMode = "INVNEW";

// Entries 1-11: names of sales categories 1-11; 12: StartingCustomerNumber; 13:
// StartingInvoiceNumber; 14: name of sales category 12; 15: TaxFieldName. Upper case without
// trailing blanks after start-up; entries 1-14 are then put into proper case when the screen
// images are loaded. Entry 0 is not used.
extern std::array<std::string, 16> CategoryTable;
extern std::array<std::string, 11> TermsTable;    // TermsAndConditions 1-10 (entry 0 not used)
extern std::array<std::string, 7> HeaderLines;    // PageHeaderLine 1-6 (entry 0 not used)
extern std::array<std::string, 7> FooterLines;    // PageFooterLine 1-6 (entry 0 not used)
extern std::array<std::string, 13> TaxableTable;  // TaxableCategory 1-12 ("YES"/"NO"; entry 0 not used)

// The other settings, as KV.CNF holds them (common/settings.h gives the helpers that bring a value
// into its range where it is used).
extern std::string HorizontalLineChar;
extern std::string LeftFillerChar;
extern std::string RightFillerChar;
extern std::string InvoiceCopies;
extern std::string UseLetterhead;
extern std::string InvoiceStartLine;
extern std::string AddressTabPosition;
extern std::string InvoiceLastLine;
extern std::string SalesTaxRate;
extern std::string DoubleWideHeadings;
extern std::string CenterCommentLines;
extern std::string CurrencyQuery;
extern std::string ClockFormat;
// The date format is common::DateFormat, shared with the date services.

// Today's date in the date format ("MM/DD/YY", "DD/MM/YY" or "YY/MM/DD").
extern std::string TodayText;
// StartingInvoiceNumber rounded: where new invoice numbers are looked for.
extern int32_t NextInvoiceBase;
// 0 normal, 2 the reconfigure program is being started (the standby text; no backup question).
extern int ExitMode;

void ResetReportState();

}  // namespace control
