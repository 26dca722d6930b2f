// The invoice record of INVOICE.REC: 804 bytes, record N at byte (N - 1) x 804. Integers are
// little-endian; texts fixed width, padded with blanks; money in cents; dates YYYYMMDD.
//
//   offset width type      field          meaning
//     0     4   int32     InvNumber      invoice number; the INVNUMB.NDX key is these 4 bytes
//     4     2   int16     InvEmployee    employee number ("Emp#"); 0 = none
//     6     4   int32     InvCustNumber  the billed customer (-1 in an erased record)
//    10    30   text      InvCustName    as billed, upper case, "LAST, FIRST"
//    40     4   int32     InvDate        invoice date
//    44     4   int32     InvPaidDate    date paid; 19500101 = unpaid
//    48    12   text      InvReference   short reference shown on the invoice screen
//    60   250   5 x text  InvComment     five comment lines of 50, comment k at 60 + 50 (k - 1)
//   310   420   10 x 42   InvItem        ten line items, item k at 310 + 42 (k - 1)
//   730    40   10 x int32 InvCatTotal   sales in categories 1-10, category k at 730 + 4 (k - 1)
//   770     4   int32     InvSubtotal    categories 1-10 + 11 + 12
//   774     4   int32     InvCat11Total
//   778     4   int32     InvCat12Total
//   782     4   float32   InvTaxRate     as a fraction (0.05 = 5 %)
//   786     4   int32     InvTax
//   790     4   int32     InvTotal
//   794     2   int16     InvTerms       1-10: the payment terms text; 0 or less = none
//   796     4   int32     InvSpare1      not read here; 0 when re-billed
//   800     4   int32     InvSpare2      not read here; 0 when re-billed
//
// An item, 42 bytes:
//     0     2   int16     ItemQuant      quantity; negative: a fractional-quantity code
//     2    30   text      ItemDesc
//    32     4   int32     ItemPrice      unit price, cents
//    36     2   int16     ItemCat        sales category 1-12
//    38     4   int32     ItemTotal      line total, cents
//
// Fractional-quantity code: "-", one digit p, then up to four digits: the quantity is those digits
// with the point placed so that p - 1 of them stand before it (-21234 is 1.234, -225 is 2.5,
// -3125 is 12.5, -15 is .5).
//
// Record 1 is the header record (InvCustName "HEADER|RECORD", InvNumber 0, both dates 19500101).
// An erased invoice keeps its place with InvCustName "ERASED|RECORD", InvCustNumber -1 and
// InvDate 19500101.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace store {

constexpr int kInvoiceRecordSize = 804;
constexpr int kInvoiceItems = 10;
constexpr int kInvoiceComments = 5;
using InvoiceBytes = std::array<uint8_t, kInvoiceRecordSize>;

// Where each field starts in the 804 bytes (the table above), for the encoder, the decoder and the
// reports that read fields straight from a block of records.
namespace invoice_at {
constexpr size_t InvNumber = 0;
constexpr size_t InvEmployee = 4;
constexpr size_t InvCustNumber = 6;
constexpr size_t InvCustName = 10;
constexpr size_t InvDate = 40;
constexpr size_t InvPaidDate = 44;
constexpr size_t InvReference = 48;
constexpr size_t InvComment = 60;   // comment k at 60 + 50 (k - 1)
constexpr size_t InvItem = 310;     // item k at 310 + 42 (k - 1)
constexpr size_t InvCatTotal = 730;  // category k at 730 + 4 (k - 1)
constexpr size_t InvSubtotal = 770;
constexpr size_t InvCat11Total = 774;
constexpr size_t InvCat12Total = 778;
constexpr size_t InvTaxRate = 782;
constexpr size_t InvTax = 786;
constexpr size_t InvTotal = 790;
constexpr size_t InvTerms = 794;
constexpr size_t InvSpare1 = 796;
constexpr size_t InvSpare2 = 800;
}  // namespace invoice_at
constexpr size_t kInvCustNameWidth = 30;
constexpr size_t kInvReferenceWidth = 12;
constexpr size_t kInvCommentWidth = 50;
constexpr size_t kInvItemSize = 42;
constexpr size_t kItemDescWidth = 30;

struct InvoiceItem {
  int16_t ItemQuant = 0;
  std::string ItemDesc;
  int32_t ItemPrice = 0;
  int16_t ItemCat = 0;
  int32_t ItemTotal = 0;
  friend bool operator==(const InvoiceItem&, const InvoiceItem&) = default;
};

struct InvoiceRecord {
  int32_t InvNumber = 0;
  int16_t InvEmployee = 0;
  int32_t InvCustNumber = 0;
  std::string InvCustName;
  int32_t InvDate = 0;
  int32_t InvPaidDate = 0;
  std::string InvReference;
  std::array<std::string, kInvoiceComments> InvComment;  // comment k is InvComment[k - 1]
  std::array<InvoiceItem, kInvoiceItems> InvItem;        // item k is InvItem[k - 1]
  std::array<int32_t, 10> InvCatTotal{};                 // category k is InvCatTotal[k - 1]
  int32_t InvSubtotal = 0;
  int32_t InvCat11Total = 0;
  int32_t InvCat12Total = 0;
  float InvTaxRate = 0;
  int32_t InvTax = 0;
  int32_t InvTotal = 0;
  int16_t InvTerms = 0;
  int32_t InvSpare1 = 0;
  int32_t InvSpare2 = 0;
  friend bool operator==(const InvoiceRecord&, const InvoiceRecord&) = default;
};

// A cleared record: every text blank (at its full width), every number 0.
InvoiceRecord BlankInvoiceRecord();
// Texts longer than their field are cut, shorter ones padded with blanks.
InvoiceBytes EncodeInvoiceRecord(const InvoiceRecord& record);
// Texts come back at their full width; the tax rate keeps its exact bits.
InvoiceRecord DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize> bytes);
// The same into a record whose every field it sets, its texts keeping their room.
void DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize> bytes, InvoiceRecord& record);

}  // namespace store
