// What the aged receivables screen shows and prints: the customers that owe, aged to one day, in
// one of two orders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/lists/aged_receivables.h"

namespace invoicing {

struct AgedView {
  store::lists::AgedReceivables aged;  // customers in name order (ACCREC.NDX)
  std::vector<store::lists::AgedCustomer> byOver90;
  int32_t day = 0;      // YYYYMMDD
  std::string dayText;  // in the date format
  bool sortedByOver90 = false;

  const std::vector<store::lists::AgedCustomer>& Customers() const {
    return sortedByOver90 ? byOver90 : aged.customers;
  }
  const char* OrderText() const { return sortedByOver90 ? "LARGEST OVER 90" : "NAME"; }
};

// The printout: a page heading, 54 customers a page, the totals at the end, as one print job.
// F1 or F10 between two customers stops it (no totals) with common::ResultKey -59 or -68, as does
// either key at the printer check.
void PrintAgedReceivables(const AgedView& view);

// A customer's name or telephone cut or padded to width characters.
std::string Column(const std::string& text, size_t width);
// A number right-aligned in width characters (longer ones as they are).
std::string RightAligned(const std::string& text, size_t width);

}  // namespace invoicing
