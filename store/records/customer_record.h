// The customer record of CUSTOMER.REC: 268 bytes, record N at byte (N - 1) x 268. Integers are
// little-endian; texts are fixed width, padded with blanks, without terminator.
//
//   offset width type   field              meaning
//     0     4   int32  CustNumber         customer number; the CUSTNUMB.NDX key is these 4 bytes
//     4     4   int32  CustLastSale       date of the latest invoice, YYYYMMDD; 19500101 = none
//     8     4   int32  CustTotalBusiness  sum of the totals of the customer's invoices, cents
//    12    30   text   CustLastName       last name; "HEADER|RECORD" and "ERASED|RECORD" markers
//    42    20   text   CustFirstName
//    62    30   text   CustAddress1
//    92    30   text   CustAddress2
//   122    20   text   CustCity
//   142     2   text   CustState
//   144    10   text   CustZip
//   154    15   text   CustAddress3       last address line, printed after city, state and ZIP
//   169     2   int16  CustArea1          area code of telephone 1; 0 = none; -n: written 0n
//   171     4   int32  CustPhone1         telephone 1 (seven digits, shown NNN-NNNN); 0 = none
//   175     6   text   CustExt1           extension of telephone 1
//   181     2   int16  CustArea2          as CustArea1
//   183     4   int32  CustPhone2         as CustPhone1
//   187     6   text   CustExt2
//   193    67   text   CustComment
//   260     8   -      reserved           never read or changed here; kept on re-write
//
// Record 1 is the header record (CustLastName "HEADER|RECORD", CustNumber 0, no other field used);
// an erased customer keeps its place with CustLastName "ERASED|RECORD".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace store {

constexpr int kCustomerRecordSize = 268;
using CustomerBytes = std::array<uint8_t, kCustomerRecordSize>;

struct CustomerRecord {
  int32_t CustNumber = 0;
  int32_t CustLastSale = 0;
  int32_t CustTotalBusiness = 0;
  std::string CustLastName;
  std::string CustFirstName;
  std::string CustAddress1;
  std::string CustAddress2;
  std::string CustCity;
  std::string CustState;
  std::string CustZip;
  std::string CustAddress3;
  int16_t CustArea1 = 0;
  int32_t CustPhone1 = 0;
  std::string CustExt1;
  int16_t CustArea2 = 0;
  int32_t CustPhone2 = 0;
  std::string CustExt2;
  std::string CustComment;
  std::array<uint8_t, 8> reserved{};
  friend bool operator==(const CustomerRecord&, const CustomerRecord&) = default;
};

// A cleared record: every text blank (at its full width), every number 0.
CustomerRecord BlankCustomerRecord();
// Texts longer than their field are cut, shorter ones padded with blanks.
CustomerBytes EncodeCustomerRecord(const CustomerRecord& record);
// Texts come back at their full width, trailing blanks included.
CustomerRecord DecodeCustomerRecord(std::span<const uint8_t, kCustomerRecordSize> bytes);

}  // namespace store
