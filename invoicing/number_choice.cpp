/*
 * Chooses free numbers by looking them up in the number indexes. Customer numbers are tried one by
 * one; invoice numbers are searched by doubling and halving, starting above the highest number
 * reported through InvoiceNumberGiven.
 */
#include "invoicing/number_choice.h"

#include <algorithm>

#include "invoicing/kv_settings.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

int64_t lastInvoiceGiven = 0;

bool NumberOnFile(store::IndexFile& index, int64_t number) {
  int32_t record = 0;
  return store::IndexFind(index, store::NumberKeyOf(static_cast<int32_t>(number)), record) == store::kIndexOk;
}

}  // namespace

void ResetNumberChoice() { lastInvoiceGiven = 0; }
void InvoiceNumberGiven(int32_t number) { lastInvoiceGiven = std::max<int64_t>(lastInvoiceGiven, number); }

std::optional<int32_t> NextCustomerNumber() {
  // A negative starting number counts as 0, so the first number tried is at least 1.
  for (int64_t number = std::max<int64_t>(Settings.startingCustomerNumber, 0) + 1;
       number <= store::kLargestCustomerNumber; ++number) {
    if (!NumberOnFile(store::CustNumbIndex, number)) return static_cast<int32_t>(number);
  }
  return std::nullopt;
}

std::optional<int32_t> NextInvoiceNumber() {
  const int64_t first = std::max(std::max<int64_t>(Settings.startingInvoiceNumber, 0), lastInvoiceGiven) + 1;
  if (first > INT32_MAX) return std::nullopt;
  if (!NumberOnFile(store::InvNumbIndex, first)) return static_cast<int32_t>(first);
  // taken: a number on file; free: one that is not, above it.
  int64_t taken = first, step = 1, free = 0;
  while (free == 0) {
    // The sum is made in 64 bits and capped, so the probe still fits the index's 32-bit key.
    const int64_t probe = std::min<int64_t>(taken + step, INT32_MAX);
    if (!NumberOnFile(store::InvNumbIndex, probe)) {
      free = probe;
    } else {
      if (probe == INT32_MAX) return std::nullopt;
      taken = probe;
      step *= 2;
    }
  }
  // taken stays on file and free stays off it until they are neighbours. With 10001 to 10005 on
  // file and a start of 10000, the probes 10002, 10004 and 10008 leave 10004 and 10008, and
  // halving ends at 10006.
  while (free - taken > 1) {
    const int64_t middle = taken + (free - taken) / 2;
    (NumberOnFile(store::InvNumbIndex, middle) ? taken : free) = middle;
  }
  return static_cast<int32_t>(free);
}

}  // namespace invoicing
