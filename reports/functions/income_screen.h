// One summary of the income menu, from the choice of invoices to the totals screen and its
// printouts.
#pragma once

#include <string>

#include "reports/functions/income_summary.h"

namespace reports {

// Choices 1-4 of the income menu: the date range (1-3), the employee (2) or customer (3) number,
// the scan of INVOICE.REC and the totals on screen 8, where F5 prints them. Returns with
// common::ResultKey kF10 when the user leaves the program with F10; any other value goes back to
// the income menu.
void IncomeSummary(int choice);

// The subtitle of a summary: " ALL INVOICES IN DATE RANGE ", "  FOR EMPLOYEE NUMBER - 12",
// "  FOR CUSTOMER NUMBER: 27" or " RECEIVABLES AS OF: " and today's date.
std::string IncomeSubtitle(const IncomeSelection& selection);

// The totals of a finished scan on screen 8, which shows the subtitle and dates already.
void ShowIncomeTotals(const IncomeTotals& totals, int choice);

}  // namespace reports
