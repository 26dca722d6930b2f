// The largest data files the suite keeps, and so the most customers and invoices: what the files'
// 32-bit fields and the suite's file positions allow (the README's "Limits" tells the same).
//
// A file position is a signed 32-bit number of bytes, so a record file holds at most 2,147,483,647
// bytes: INVOICE.REC at most 2,670,999 records of 804 bytes (the header record and 2,670,998
// invoices), CUSTOMER.REC at most 8,013,371 records of 268 bytes, of which at most 999,999 live
// customers (the customer numbers 1 to 999999; erased records take places too). Invoice numbers
// are 1 to 2,147,483,647 and amounts -21,474,836.48 to 21,474,836.47 (32-bit counts of cents).
#pragma once

#include <cstdint>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

constexpr int64_t kLargestRecordFile = INT32_MAX;
constexpr int32_t kMostInvoiceRecords = static_cast<int32_t>(kLargestRecordFile / kInvoiceRecordSize);
constexpr int32_t kMostCustomerRecords = static_cast<int32_t>(kLargestRecordFile / kCustomerRecordSize);

}  // namespace store
