// The demo data set of kvdata demo: the customers and invoices of a small builders' supply company
// over the three years up to a given day (today, by the suite's clock), made the same way every
// time for the same options and day.
//
// Customers are numbered from 101 and invoices from 10001 in date order; each invoice has one to
// six lines from the company's catalogue (whole and fractional quantities), labour and delivery
// charges, 5 % sales tax on categories 1 to 11 (some customers are exempt) and one of five
// employees. About a third are paid at the counter (cash, check or card: paid that day); the rest
// are on account at 10, 15 or 30 days: most paid within their terms, a few paid late, some still
// open past their terms (more among the last half year's), and those not yet due mostly open. A few
// customers and invoices are erased records. CustTotalBusiness and CustLastSale follow the
// invoices.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/directory/work_progress.h"

namespace store {

struct DemoOptions {
  int customers = 50;
  int invoices = 400;
  uint32_t seed = 1;
  int32_t today = 0;  // YYYYMMDD, kFirstDemoDay to kLastDemoDay: the last day the invoices may have
};
// Three years before the first day still lie after 1950, and the last is the last a two-digit year
// of the suite's dates can show.
constexpr int32_t kFirstDemoDay = 19530101;
constexpr int32_t kLastDemoDay = 20491231;
constexpr int kMaxDemoCustomers = 899899;  // numbers 101 to 999999
constexpr int kMaxDemoInvoices = 1000000;

struct DemoSummary {
  int32_t lastCustomerNumber = 0;  // for StartingCustomerNumber
  int32_t lastInvoiceNumber = 0;   // for StartingInvoiceNumber
  int erasedCustomers = 0;
  int erasedInvoices = 0;
  int unpaidInvoices = 0;
  int32_t firstInvoiceDate = 0;  // YYYYMMDD of the first and the last invoice (0: none)
  int32_t lastInvoiceDate = 0;
};

// Writes CUSTOMER.REC and INVOICE.REC (header record first) and the five index files built from
// them in the current directory. All seven are written whole and flushed under temporary names and
// take the places of the old files in one step (replace_files.h), so that a program stopped at any
// moment leaves the old files or the new ones. Empty failure text on success.
std::string WriteDemoRecords(const DemoOptions& options, DemoSummary& summary, const ProgressReport& progress = {});

// The demo company's six page-header lines (PageHeaderLine 1-6 of KV.CNF, at most 50 characters).
const std::array<std::string, 6>& DemoCompanyHeaderLines();
// The names of the twelve sales categories the demo invoices use (SalesCategoryName 1-12).
const std::array<std::string, 12>& DemoCategoryNames();

}  // namespace store
