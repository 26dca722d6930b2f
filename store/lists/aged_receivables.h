// The aged receivables: for a given day, one line per customer with unpaid invoices (the invoices
// of ACCREC.NDX), its unpaid amounts in four bands of age (invoice_age.h: 0-30, 31-60, 61-90 and
// over 90 days) and its total, and the totals of all customers.
//
// Customers come in the order of ACCREC.NDX, which is the order of the names the invoices were
// billed to: a customer stands where its first unpaid invoice stands, and invoices of the same
// customer number that lie elsewhere in the index (billed under another name) are added to that
// line. A customer on file is shown by its name and telephone in the customer file; an invoice of
// a customer that is not on file is listed under the invoice's own InvCustName.
//
// Works on the open data files of the program-wide store state; what it keeps grows with the
// customers that owe, never with the invoices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/lists/invoice_age.h"

namespace store::lists {

struct AgedCustomer {
  int32_t number = 0;
  bool onFile = false;
  std::string name;       // code page 437: "LAST, FIRST" of the customer file, else InvCustName
  std::string telephone;  // telephone 1 (else 2): "(012) 555-1234", "555-1234"; empty when none
  std::array<int64_t, kAgeBands> bands{};  // cents
  int64_t total = 0;
  int64_t invoices = 0;
};

struct AgedReceivables {
  std::vector<AgedCustomer> customers;
  std::array<int64_t, kAgeBands> bands{};
  int64_t total = 0;
  int64_t invoices = 0;
  // The walk met a damaged index (its name): the customers and totals above are not complete.
  std::string damagedIndex;
};

// The unpaid invoices aged to day (YYYYMMDD).
AgedReceivables AgeReceivables(int32_t day);

// Largest over-90 amount first; equal amounts keep the order of the names.
void SortByOver90(std::vector<AgedCustomer>& customers);

// The telephone as the aged receivables show it; empty for no number.
std::string TelephoneText(int16_t areaCode, int32_t number);

}  // namespace store::lists
