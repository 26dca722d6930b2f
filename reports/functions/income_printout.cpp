/*
 * Prints the finished totals of a scan as one page, from top to bottom through the common printer
 * calls. The small helpers fix the columns and number pictures, and PrintIncomeSummary sends the
 * heading, the counts, the category lines and the tax and gross blocks in order. It adds up no
 * invoices itself: sums arrive in cents and become money units only when formatted.
 */
#include "reports/functions/income_printout.h"

#include <string>

#include "common/console.h"
#include "common/formats.h"
#include "common/printer.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/report_heading.h"

namespace reports {
namespace {

// Amounts on paper: "###,###,###.##", cents shown as money units.
std::string Money(int64_t cents) { return common::FormatNumber("###,###,###.##", static_cast<double>(cents) / 100.0); }

// Counts on paper: the sign place (a blank when not negative), the digits and a blank.
std::string Count(int64_t count) { return common::NumberText(count) + " "; }

std::string Rule(int count) {
  return std::string(static_cast<size_t>(count), common::SettingChar(control::HorizontalLineChar, '-'));
}

// A line of the amounts block: label from column 17, then the amount.
void AmountLine(std::string_view label, int64_t cents) {
  common::LTab(17);
  common::LPrintLine(std::string(label) + Money(cents));
}

// The labels passed here have 32 characters; with the sign place, five digits and a blank they
// fill columns 1 to 39, so counts up to 99999 leave column 40 free for the amount.
void CountLine(std::string_view label, int64_t count, std::string_view amountLabel, int64_t cents) {
  common::LPrint(std::string(label) + Count(count));
  common::LTab(40);
  common::LPrintLine(std::string(amountLabel) + Money(cents));
}

}  // namespace

bool PrintIncomeSummary(const IncomeTotals& totals, std::string_view subtitle, std::string_view fromText,
                        std::string_view toText) {
  // The screen subtitles carry blanks at their ends, which would shift the centring if they were
  // counted.
  std::string centred = common::Trim(subtitle);
  if (centred.empty()) centred = "ALL INVOICES WITHIN DATE RANGE";
  centred.insert(0, static_cast<size_t>(common::CentredOffset(77, static_cast<int>(centred.size()))), ' ');

  common::PrintJobTitleDated("Income summary");
  // The mode is set only for the PrintHeading call and then cleared, not put back, on both the
  // abandoned and the normal path.
  control::ReportMode = control::kSalesSheetMode;
  const bool abandoned = PrintHeading("GROSS INCOME DATA", "", "");
  control::ReportMode.clear();
  if (abandoned) return true;

  common::LPrint(common::kTenPitch);
  common::LPrint(std::string(1, common::kCancelCondensed));
  common::LPrintLine(centred);
  common::LPrintLine(Rule(78));
  common::LPrintLine();
  common::LTab(25);
  common::LPrint("FROM: " + std::string(fromText));
  common::LTab(41);
  common::LPrintLine("TO: " + std::string(toText));
  common::LPrintLine();
  common::LPrintLine();

  common::LPrint("NUMBER OF INVOICES...........:  " + Count(totals.invoices));
  // With no invoices there is nothing to divide by, so the average is left out and the count
  // stands alone. A gross of 123456 cents over 4 invoices gives 308.64.
  if (totals.invoices > 0) {
    common::LTab(40);
    common::LPrint("AVERAGE INVOICE.......: $" +
                   common::FormatNumber("###,###,###.##", static_cast<double>(totals.gross) / 100.0 /
                                                              static_cast<double>(totals.invoices)));
  }
  common::LPrintLine();
  CountLine("NUMBER OF PAID INVOICES......:  ", totals.paidInvoices, "AMOUNT PAID...........: $", totals.amountPaid);
  CountLine("NUMBER OF UNPAID INVOICES....:  ", totals.unpaidInvoices, "AMOUNT UNPAID.........: $",
            totals.amountUnpaid);
  common::LPrintLine();
  common::LPrintLine();
  common::LPrintLine(Rule(78));
  common::LPrintLine();

  // Names filled with dots to 29 characters plus ": $" make 32, the length of the fixed labels
  // below, so the amounts all start at column 49.
  for (size_t k = 1; k <= 12; ++k) {
    // Category 12's name is entry 14 of the category table.
    std::string name = control::CategoryTable[k == 12 ? 14 : k];
    AmountLine(common::PadRight(name, 29, '.') + ": $", totals.category[k]);
  }
  common::LPrintLine();
  // Taken from the two tax sums, not from the lines above: on a taxed invoice, an amount in a
  // category marked neither YES nor NO counts in its category line but not here.
  AmountLine("TOTAL INCOME (Less Tax)......: $", totals.taxableIncome + totals.taxExemptIncome);
  common::LPrintLine();
  common::LPrintLine(Rule(78));
  common::LPrintLine();
  AmountLine("TAX EXEMPT INCOME............: $", totals.taxExemptIncome);
  AmountLine("TAXABLE INCOME...............: $", totals.taxableIncome);
  common::LPrintLine();
  AmountLine("TAX CHARGED.........(Total)..: $", totals.tax);
  AmountLine("TAX COLLECTED................: $", totals.taxCollected);
  AmountLine("TAX UNCOLLECTED..............: $", totals.taxUncollected);
  for (int i = 0; i < 3; ++i) common::LPrintLine();
  // The rule runs from column 17 to 62, the width of a 32-character label and a 14-character
  // amount.
  common::LTab(17);
  common::LPrintLine(Rule(46));
  AmountLine("TOTAL COMBINED GROSS INCOME..: $", totals.gross);
  common::LTab(17);
  common::LPrintLine(Rule(46));
  common::LPrint(std::string(1, common::kFormFeed));
  common::EndPrintJob();
  return false;
}

}  // namespace reports
