// The printed income summary: the totals of one income breakdown as a one-page "GROSS INCOME
// DATA" report, under the standard heading without an address block.
#pragma once

#include <string_view>

#include "reports/functions/income_summary.h"

namespace reports {

// Prints one copy, ending with a form feed, and ends the print job. subtitle is the totals
// screen's subtitle (trimmed and centred in 77 columns here; "ALL INVOICES WITHIN DATE RANGE" when
// empty); fromText and toText the dates of the selection. True when the user gave up at the
// heading's printer check (common::ResultKey kF1 or kF10); nothing is printed then.
bool PrintIncomeSummary(const IncomeTotals& totals, std::string_view subtitle, std::string_view fromText,
                        std::string_view toText);

}  // namespace reports
