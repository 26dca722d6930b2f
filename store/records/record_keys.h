// The index keys of the customer and invoice records, and the name markers of the header and
// erased records.
//
//   index         key  contents
//   CUSTNAME.NDX  34   CustLastName upper-cased, cut or padded with blanks to 26 characters, then
//                      CustNumber as 8 digits with leading zeros: the keys sort by last name, then
//                      by customer number, and a typed name padded with blanks finds the first
//                      customer at or after it (every byte after the name is a blank or a digit)
//   CUSTNUMB.NDX   4   the 4 bytes of CustNumber
//   INVNAME.NDX   34   InvoiceNameKey
//   INVNUMB.NDX    4   the 4 bytes of InvNumber
//   ACCREC.NDX    34   InvoiceNameKey, while InvPaidDate is 19500101 (unpaid)
//
// InvoiceNameKey: the first 16 characters of InvCustName upper-cased with trailing blanks removed,
// the decimal digits of InvCustNumber, the 8 digits of InvDate, the 4 bytes of the record number,
// padded with blanks and cut to 34 bytes. SMITH, JOHN / 27 / 19940315 / record 12 gives
// "SMITH, JOHN" "27" "19940315" 0C 00 00 00 and 9 blanks. A customer number of more than 6 digits
// leaves no room for all 4 record bytes, so two keys could be equal: customer numbers are 1 to
// 999999.
//
// An erased invoice in record R keeps the keys "ERASED|RECORD" "-1" "19500101" + the 4 bytes of R
// + 7 blanks (INVNAME.NDX) and the 4 bytes of R (INVNUMB.NDX). Erased customers have no keys.
// Header records are indexed like any other record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/formats.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

constexpr int kNameKeyLength = 34;
constexpr int kNumberKeyLength = 4;
constexpr int32_t kNoDate = common::kNoDateKey;  // the date key that means no date
constexpr int32_t kLargestCustomerNumber = 999999;

inline constexpr std::string_view kHeaderMarker = "HEADER|RECORD";
inline constexpr std::string_view kErasedMarker = "ERASED|RECORD";

// True when the name field with trailing blanks removed is the marker.
bool IsHeaderName(std::string_view nameField);
bool IsErasedName(std::string_view nameField);

// The 4 little-endian bytes of a number: the CUSTNUMB.NDX and INVNUMB.NDX keys.
std::string NumberKeyOf(int32_t number);
std::string CustomerNameKey(const CustomerRecord& record);
std::string InvoiceNameKey(const InvoiceRecord& record, int32_t recordNumber);
std::string ErasedInvoiceNameKey(int32_t recordNumber);

// The same keys written into a fixed buffer, without allocating: for the rebuild and the check,
// which make them for every record.
using NameKeyBytes = std::array<char, kNameKeyLength>;
using NumberKeyBytes = std::array<char, kNumberKeyLength>;
void PutNumberKey(int32_t number, NumberKeyBytes& key);
void PutCustomerNameKey(const CustomerRecord& record, NameKeyBytes& key);
void PutInvoiceNameKey(const InvoiceRecord& record, int32_t recordNumber, NameKeyBytes& key);
void PutErasedInvoiceNameKey(int32_t recordNumber, NameKeyBytes& key);

struct InvoiceKeyBytes {
  bool erased = false;
  NameKeyBytes name;        // INVNAME.NDX, and ACCREC.NDX when receivable
  NumberKeyBytes number;    // INVNUMB.NDX
  bool receivable = false;  // unpaid: InvPaidDate is 19500101
};
void PutKeysOfInvoice(const InvoiceRecord& record, int32_t recordNumber, InvoiceKeyBytes& keys);

// The keys one record carries in its indexes.
struct CustomerKeys {
  bool indexed = false;  // false for an erased customer
  std::string name;      // CUSTNAME.NDX
  std::string number;    // CUSTNUMB.NDX
};
CustomerKeys KeysOfCustomer(const CustomerRecord& record);

struct InvoiceKeys {
  bool erased = false;
  std::string name;         // INVNAME.NDX, and ACCREC.NDX when receivable
  std::string number;       // INVNUMB.NDX
  bool receivable = false;  // unpaid: InvPaidDate is 19500101
};
InvoiceKeys KeysOfInvoice(const InvoiceRecord& record, int32_t recordNumber);

}  // namespace store
