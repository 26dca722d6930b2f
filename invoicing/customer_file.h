// The main program's customer file: A adds a customer, F finds one (by number, or by the start of
// the last name, paging through the cards) and edits its card, D erases one that has no unpaid
// invoices on file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "invoicing/data_changes.h"

namespace invoicing {

// The customer file's menu until F1 (common::ResultKey -59) or F10 (-68).
void CustomerFile();

// Asks for a customer number or the start of a last name, and finds the customer: by number
// straight from CUSTNUMB.NDX, by name through CUSTNAME.NDX from the first name at or after the text,
// each card shown in turn until Y takes it (N or PgDn goes on; F1 or Esc gives up). purpose names
// the question ("CUSTOMER"). Nothing when none was taken (common::ResultKey -68 for F10).
std::optional<CustomerOnFile> ChooseCustomer(std::string_view purpose);
// The same for a text already typed: digits are a number, anything else the start of a name.
std::optional<CustomerOnFile> FindTypedCustomer(const std::string& typed);

// The number typed for a cash sale where a customer is asked for.
constexpr const char* kCashSaleAnswer = "0";

// True when an unpaid invoice of the customer is on file (or the receivables index cannot be read
// to the end, which refuses an erase just the same).
bool HasUnpaidInvoices(int32_t customerNumber);

}  // namespace invoicing
