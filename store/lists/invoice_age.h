// The age of an unpaid invoice, as the accounts receivable list prints it: the days from the
// invoice date to a given day, both counted from 1 January 1899 through their two-digit-year
// date texts (common::DayNumber). An invoice dated after that day has a negative age; one whose
// date is impossible has the age 0. The aged receivables put each unpaid amount in one of four
// bands of age; a negative age counts as 0 days.
#pragma once

#include <cstdint>

namespace store::lists {

int64_t InvoiceAge(int32_t invoiceDate, int32_t day);

// 0: 0-30 days (and the future), 1: 31-60, 2: 61-90, 3: over 90.
constexpr int kAgeBands = 4;
constexpr int AgeBand(int64_t age) { return age <= 30 ? 0 : age <= 60 ? 1 : age <= 90 ? 2 : 3; }

}  // namespace store::lists
