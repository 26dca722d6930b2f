// CustomerFields, and the telephone texts shared by the screens and printouts.
#include <string_view>

#include "common/formats.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"

namespace store {
namespace {

using field_text::AreaCodeField;
using field_text::Decimal;
using field_text::PhoneField;
using field_text::ShortText;
using field_text::TotalBusinessField;

}  // namespace

// An area code of 0 shows as three dashes, as wide as a three-digit code. A negative code shows
// its sign as a zero: -12 gives "(012)".
std::string AreaCodeDisplay(int16_t areaCode) {
  if (areaCode == 0) return "(---)";
  return "(" + std::string(AreaCodeField(areaCode).View()) + ")";
}

// 5551234 gives "555-1234". Unlike the area code, 0 has no placeholder and gives an empty text.
std::string PhoneNumberDisplay(int32_t number) { return std::string(PhoneField(number).View()); }

void BuildCustomerFields(const CustomerRecord& record, CustomerFieldTable& fields) {
  // Each text is written trimmed over the one the table holds, whose storage it reuses.
  auto set = [&fields](int i, std::string_view text) { fields[i].assign(field_text::Trimmed(text)); };
  // Works on the text already in the table, so it must follow the set of the same field. Only a to
  // z change; other bytes, accented letters among them, stay as they are. The record keeps its own
  // spelling.
  auto upper = [&fields](int i) {
    for (char& c : fields[i]) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  };
  set(kCustNumberField, Decimal(record.CustNumber).View());
  set(kCustLastSaleField, common::DateText(record.CustLastSale));
  set(kCustTotalBusinessField, TotalBusinessField(record.CustTotalBusiness).View());
  set(kCustLastNameField, record.CustLastName);
  upper(kCustLastNameField);
  set(kCustFirstNameField, record.CustFirstName);
  upper(kCustFirstNameField);
  set(kCustAddress1Field, record.CustAddress1);
  set(kCustAddress2Field, record.CustAddress2);
  set(kCustCityField, record.CustCity);
  set(kCustStateField, record.CustState);
  set(kCustZipField, record.CustZip);
  set(kCustAddress3Field, record.CustAddress3);
  set(kCustArea1Field, AreaCodeField(record.CustArea1).View());
  set(kCustPhone1Field, PhoneField(record.CustPhone1).View());
  set(kCustExt1Field, record.CustExt1);
  set(kCustArea2Field, AreaCodeField(record.CustArea2).View());
  set(kCustPhone2Field, PhoneField(record.CustPhone2).View());
  set(kCustExt2Field, record.CustExt2);
  set(kCustCommentField, record.CustComment);
  // No record field feeds these two entries. They are cleared because a table used again may still
  // hold text there.
  fields[kCustEmptyField1].clear();
  fields[kCustEmptyField2].clear();
}

CustomerFieldTable BuildCustomerFields(const CustomerRecord& record) {
  // A new table has no storage to reuse; a loop over many customers does better to keep one table
  // and call the other form.
  CustomerFieldTable fields;
  BuildCustomerFields(record, fields);
  return fields;
}

}  // namespace store
