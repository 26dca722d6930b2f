#include "store/lists/invoice_age.h"

#include <cmath>

#include "common/formats.h"

namespace store::lists {
namespace {

// The day number of a date key as its date text gives it (two-digit year, a key of 19500101 or
// less standing for 01/01/50); false when that date is impossible.
bool DayNumberOf(int32_t key, double& days) {
  if (key <= common::kNoDateKey) key = common::kNoDateKey;
  if (key > 99999999) return false;
  int month = key / 100 % 100, day = key % 100, year = key / 10000 % 100;
  int bad = 0;
  common::CheckDate(month, day, year, bad);
  if (bad != 0) return false;
  days = common::DayNumber(month, day, year);
  return true;
}

}  // namespace

int64_t InvoiceAge(int32_t invoiceDate, int32_t day) {
  double invoiceDays = 0, dayDays = 0;
  if (!DayNumberOf(invoiceDate, invoiceDays) || !DayNumberOf(day, dayDays)) return 0;
  return static_cast<int64_t>(std::trunc(dayDays - invoiceDays));
}

}  // namespace store::lists
