// CustomerFields, and the telephone texts shared by the screens and printouts.
#include <cstring>
#include <string_view>

#include "common/formats.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"

namespace store {
namespace {

using field_text::Decimal;
using field_text::ShortText;

// An area code as the customer card shows it: empty for 0, a leading "-" as "0".
ShortText AreaCodeField(int16_t areaCode) {
  if (areaCode == 0) return {};
  ShortText text = Decimal(areaCode);
  if (text.chars[0] == '-') text.chars[0] = '0';
  return text;
}

// A number with "-" after its third character when it is longer than 3; empty for 0.
ShortText PhoneField(int32_t number) {
  if (number == 0) return {};
  ShortText text = Decimal(number);
  if (text.size > 3) {
    std::memmove(text.chars + 4, text.chars + 3, text.size - 3);
    text.chars[3] = '-';
    ++text.size;
  }
  return text;
}

// The total business as "########.##" shows it, trimmed: cents of 0 or more as units, the point
// and two places, a "0" before the point below 1 ("0.05"); every int32 of cents fits the eight
// places. "0" for a negative total.
ShortText TotalBusinessField(int32_t cents) {
  if (cents < 0) return Decimal(0);
  ShortText text = Decimal(cents / 100);
  const int hundredths = cents % 100;
  text.Add('.');
  text.Add(static_cast<char>('0' + hundredths / 10));
  text.Add(static_cast<char>('0' + hundredths % 10));
  return text;
}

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
