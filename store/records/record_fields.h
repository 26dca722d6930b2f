// The text views of a record: CustomerFields (20 texts) for display and InvoiceFields (81 texts),
// through which the invoice screen shows, re-billing edits and the invoice save stores an invoice.
//
// CustomerFields (every text trimmed):
//    1 CustNumber   2 CustLastSale as a date text   3 CustTotalBusiness / 100 with "########.##"
//      ("0" below 0)   4 CustLastName upper case   5 CustFirstName upper case   6-11 CustAddress1,
//    CustAddress2, CustCity, CustState, CustZip, CustAddress3   12 CustArea1 (empty for 0, a leading
//    "-" shown as "0")   13 CustPhone1 (empty for 0, "-" after the third digit)   14 CustExt1
//   15-17 the same for telephone 2   18 CustComment   19-20 empty
//
// InvoiceFields (every text trimmed; amounts in cents shown as plain decimals of the money unit:
// 12345 is "123.45", 150 is "1.5", 5 is ".05", 0 is "0"):
//    1 InvNumber   2 InvEmployee   3 InvCustNumber   4 InvCustName upper case   5 InvDate and
//    6 InvPaidDate as date texts ("01/01/50" / "50/01/01" for none)   7 InvReference
//    8-12 InvComment 1-5   13 + 5 (k - 1) ItemQuant of item k, a fractional code shown with its
//    point   14 + .. ItemDesc   15 + .. ItemPrice   16 + .. ItemCat   17 + .. ItemTotal
//   63-72 InvCatTotal 1-10   73 the subtotal as the sum of the twelve category amounts (written
//    back into the record's InvSubtotal)   74 InvCat11Total   75 InvCat12Total   76 InvTaxRate
//   77 InvTax   78 InvTotal   79 InvTerms   80 "0"   81 "0"
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

// Texts numbered 1 to N.
template <int N>
class FieldTable {
 public:
  std::string& operator[](int i) { return texts_.at(static_cast<size_t>(i) - 1); }
  const std::string& operator[](int i) const { return texts_.at(static_cast<size_t>(i) - 1); }
  void Clear() { texts_.fill({}); }
  static constexpr int size() { return N; }
  friend bool operator==(const FieldTable&, const FieldTable&) = default;

 private:
  std::array<std::string, N> texts_;
};

constexpr int kCustomerFieldCount = 20;
constexpr int kInvoiceFieldCount = 81;
using CustomerFieldTable = FieldTable<kCustomerFieldCount>;
using InvoiceFieldTable = FieldTable<kInvoiceFieldCount>;

// The positions of CustomerFields' texts, as the table above numbers them.
enum CustomerField : int {
  kCustNumberField = 1,
  kCustLastSaleField = 2,
  kCustTotalBusinessField = 3,
  kCustLastNameField = 4,
  kCustFirstNameField = 5,
  kCustAddress1Field = 6,
  kCustAddress2Field = 7,
  kCustCityField = 8,
  kCustStateField = 9,
  kCustZipField = 10,
  kCustAddress3Field = 11,
  kCustArea1Field = 12,
  kCustPhone1Field = 13,
  kCustExt1Field = 14,
  kCustArea2Field = 15,
  kCustPhone2Field = 16,
  kCustExt2Field = 17,
  kCustCommentField = 18,
  kCustEmptyField1 = 19,  // always empty
  kCustEmptyField2 = 20,
};

// The positions of InvoiceFields' texts, as the table above numbers them; the comments, the line
// items and the ten category amounts by the functions below.
enum InvoiceField : int {
  kInvNumberField = 1,
  kInvEmployeeField = 2,
  kInvCustNumberField = 3,
  kInvCustNameField = 4,
  kInvDateField = 5,
  kInvPaidDateField = 6,
  kInvReferenceField = 7,
  kInvSubtotalField = 73,
  kInvCat11TotalField = 74,
  kInvCat12TotalField = 75,
  kInvTaxRateField = 76,
  kInvTaxField = 77,
  kInvTotalField = 78,
  kInvTermsField = 79,
  kInvSpare1Field = 80,  // always "0"
  kInvSpare2Field = 81,
};

// The text index of comment c (1 to 5) and of category amount c (1 to 10).
constexpr int InvCommentField(int c) { return kInvReferenceField + c; }
constexpr int InvCatTotalField(int c) { return 62 + c; }

// The text index of line item k's fields (k = 1 to 10).
constexpr int ItemQuantField(int k) { return 13 + 5 * (k - 1); }
constexpr int ItemDescField(int k) { return 14 + 5 * (k - 1); }
constexpr int ItemPriceField(int k) { return 15 + 5 * (k - 1); }
constexpr int ItemCatField(int k) { return 16 + 5 * (k - 1); }
constexpr int ItemTotalField(int k) { return 17 + 5 * (k - 1); }

// Dates follow common::DateFormat.
CustomerFieldTable BuildCustomerFields(const CustomerRecord& record);
// The same written over the texts of fields (a report that shows customer after customer reuses them).
void BuildCustomerFields(const CustomerRecord& record, CustomerFieldTable& fields);
// Also writes the recomputed subtotal into record.InvSubtotal.
InvoiceFieldTable BuildInvoiceFields(InvoiceRecord& record);
// The same written over the texts of fields (a report that shows invoice after invoice reuses them).
void BuildInvoiceFields(InvoiceRecord& record, InvoiceFieldTable& fields);
// The subtotal of text 73: the twelve category amounts added as the 32-bit numbers of the file.
int32_t InvoiceSubtotal(const InvoiceRecord& record);
// The tax rate of text 76: a plain decimal without a leading zero (".0625").
std::string TaxRateText(float rate);

// A quantity as the invoice shows it: 12 is "12", the code -21234 is "1.234", -1500 is ".500".
std::string QuantityText(int16_t quantity);
// Cents as a plain decimal of the money unit (see above).
std::string CentsText(int64_t cents);

// The telephone as the invoice screen, directory and labels show it: the area code 0 is "(---)",
// 512 is "(512)", -12 (written with a leading zero) is "(012)"; the number 0 is empty, 5551234 is
// "555-1234".
std::string AreaCodeDisplay(int16_t areaCode);
std::string PhoneNumberDisplay(int32_t number);

}  // namespace store
