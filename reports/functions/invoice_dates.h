// The invoice selection by date: one screen that asks for a range of invoice dates in the user's
// date format, for the income breakdown, the invoice lists and re-billing.
//
// After `SelectInvoiceDates` the caller reads the results below at once. An invoice is inside the
// range when StartDateKey <= InvDate <= EndDateKey; when StartDateText is "ALL-RECS" every invoice
// is selected and the test is skipped.
#pragma once

#include <cstdint>
#include <string>

namespace reports {

inline constexpr const char* kAllRecords = "ALL-RECS";

// The start and end dates as typed (in the date format), or "ALL-RECS" when all are selected.
extern std::string StartDateText;
extern std::string EndDateText;
// Their YYYYMMDD keys; 19500101 when all invoices are selected.
extern int32_t StartDateKey;
extern int32_t EndDateKey;
// "NO" when all invoices are selected, the empty text when a range was entered.
extern std::string AllDatesFlag;

// True when the last selection took every invoice.
bool AllDatesSelected();
// True when an invoice date lies inside the last selection.
bool InsideDateRange(int32_t invoiceDate);

// The date-range screen. common::ResultKey is kF1 when the user left with F1 or Esc and kF10 with
// F10; otherwise a range (or all invoices) is set and ResultKey is left as the date field left it.
// While control::ReportMode is "REBILL" a start date is required and the range must end before
// today, since re-billed invoices are dated today.
void SelectInvoiceDates();

}  // namespace reports
