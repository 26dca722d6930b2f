/*
 * Holds the storage for the state that the menu, settings and exit code share, and one function
 * that returns it to its start-up values.
 */
#include "reports/control/report_state.h"

namespace control {

std::string Command;
std::string ReportMode;
// One element more than the entries in use, so that entry numbers serve directly as indexes.
std::array<std::string, 16> CategoryTable;
std::array<std::string, 11> TermsTable;
std::array<std::string, 7> HeaderLines;
std::array<std::string, 7> FooterLines;
std::array<std::string, 13> TaxableTable;
std::string HorizontalLineChar;
std::string LeftFillerChar;
std::string RightFillerChar;
std::string InvoiceCopies;
std::string UseLetterhead;
std::string InvoiceStartLine;
std::string AddressTabPosition;
std::string InvoiceLastLine;
std::string SalesTaxRate;
std::string DoubleWideHeadings;
std::string CenterCommentLines;
std::string CurrencyQuery;
std::string ClockFormat;
std::string TodayText;
int32_t NextInvoiceBase = 0;
int ExitMode = 0;

void ResetReportState() {
  Command.clear();
  ReportMode.clear();
  CategoryTable = {};
  TermsTable = {};
  HeaderLines = {};
  FooterLines = {};
  TaxableTable = {};
  // A text setting added above must join this list too, or its value would survive into the next
  // run in the same process.
  for (std::string* value : {&HorizontalLineChar, &LeftFillerChar, &RightFillerChar, &InvoiceCopies, &UseLetterhead,
                             &InvoiceStartLine, &AddressTabPosition, &InvoiceLastLine, &SalesTaxRate,
                             &DoubleWideHeadings, &CenterCommentLines, &CurrencyQuery, &ClockFormat, &TodayText}) {
    value->clear();
  }
  NextInvoiceBase = 0;
  // A leftover 2 would make ExitScreen skip the backup question.
  ExitMode = 0;
}

}  // namespace control
