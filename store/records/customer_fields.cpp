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

std::string AreaCodeDisplay(int16_t areaCode) {
  if (areaCode == 0) return "(---)";
  return "(" + std::string(AreaCodeField(areaCode).View()) + ")";
}

std::string PhoneNumberDisplay(int32_t number) { return std::string(PhoneField(number).View()); }

void BuildCustomerFields(const CustomerRecord& record, CustomerFieldTable& fields) {
  // Each text is written trimmed over the one the table holds, whose storage it reuses.
  auto set = [&fields](int i, std::string_view text) { fields[i].assign(field_text::Trimmed(text)); };
  auto upper = [&fields](int i) {
    for (char& c : fields[i]) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  };
  set(1, Decimal(record.CustNumber).View());
  set(2, common::DateText(record.CustLastSale));
  set(3, TotalBusinessField(record.CustTotalBusiness).View());
  set(4, record.CustLastName);
  upper(4);
  set(5, record.CustFirstName);
  upper(5);
  set(6, record.CustAddress1);
  set(7, record.CustAddress2);
  set(8, record.CustCity);
  set(9, record.CustState);
  set(10, record.CustZip);
  set(11, record.CustAddress3);
  set(12, AreaCodeField(record.CustArea1).View());
  set(13, PhoneField(record.CustPhone1).View());
  set(14, record.CustExt1);
  set(15, AreaCodeField(record.CustArea2).View());
  set(16, PhoneField(record.CustPhone2).View());
  set(17, record.CustExt2);
  set(18, record.CustComment);
  fields[19].clear();
  fields[20].clear();
}

CustomerFieldTable BuildCustomerFields(const CustomerRecord& record) {
  CustomerFieldTable fields;
  BuildCustomerFields(record, fields);
  return fields;
}

}  // namespace store
