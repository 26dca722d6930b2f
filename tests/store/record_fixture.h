// Record files for tests: customers and invoices made by hand and written as the files hold them.
#pragma once

#include <string>
#include <vector>

#include "store/records/customer_record.h"
#include "store/directory/data_setup.h"
#include "store/records/invoice_record.h"
#include "store/records/record_keys.h"
#include "tests/support/temp_dir.h"

namespace store_testing {

inline store::CustomerRecord Customer(int32_t number, const std::string& lastName, const std::string& firstName = "") {
  store::CustomerRecord record = store::BlankCustomerRecord();
  record.CustNumber = number;
  record.CustLastName = lastName;
  record.CustFirstName = firstName;
  record.CustLastSale = store::kNoDate;
  return record;
}

// Without a paid date the invoice carries kNoDate there. Items and totals stay as the blank record
// has them, so a test that needs them sets them afterwards.
inline store::InvoiceRecord Invoice(int32_t number, int32_t customer, const std::string& name, int32_t date,
                                    int32_t paid = store::kNoDate) {
  store::InvoiceRecord record = store::BlankInvoiceRecord();
  record.InvNumber = number;
  record.InvCustNumber = customer;
  record.InvCustName = name;
  record.InvDate = date;
  record.InvPaidDate = paid;
  return record;
}

// An erased invoice carries the marker in place of the customer name, customer number -1 and no
// dates; its invoice number stays that of the blank record.
inline store::InvoiceRecord ErasedInvoice() {
  store::InvoiceRecord record = store::BlankInvoiceRecord();
  record.InvCustName = std::string(store::kErasedMarker);
  record.InvCustNumber = -1;
  record.InvDate = store::kNoDate;
  record.InvPaidDate = store::kNoDate;
  return record;
}

// The iterator pair takes over the whole encoded record, zero bytes included, where building from
// a C string would stop at the first of them.
inline std::string Bytes(const store::CustomerRecord& record) {
  auto bytes = store::EncodeCustomerRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

inline std::string Bytes(const store::InvoiceRecord& record) {
  auto bytes = store::EncodeInvoiceRecord(record);
  return std::string(bytes.begin(), bytes.end());
}

// CUSTOMER.REC: the header record, then the customers given.
inline void WriteCustomers(const testing_support::TempDir& dir, const std::vector<store::CustomerRecord>& customers) {
  // The header takes record 1, so customers[i] becomes record i + 2. No index is built here: a
  // test that finds records by key must have the indexes built afterwards.
  std::string bytes = Bytes(store::HeaderCustomerRecord());
  for (const auto& record : customers) bytes += Bytes(record);
  dir.Write("CUSTOMER.REC", bytes);
}

// INVOICE.REC: the header record, then the invoices given.
inline void WriteInvoices(const testing_support::TempDir& dir, const std::vector<store::InvoiceRecord>& invoices) {
  // An empty list still gives a file of one record, the header.
  std::string bytes = Bytes(store::HeaderInvoiceRecord());
  for (const auto& record : invoices) bytes += Bytes(record);
  dir.Write("INVOICE.REC", bytes);
}

}  // namespace store_testing
