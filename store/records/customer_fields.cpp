// CustomerFields, and the telephone texts shared by the screens and printouts.
#include "common/console.h"
#include "common/formats.h"
#include "store/records/record_fields.h"

namespace store {
namespace {

// An area code as the customer card shows it: empty for 0, a leading "-" as "0".
std::string AreaCodeField(int16_t areaCode) {
  if (areaCode == 0) return {};
  std::string text = std::to_string(areaCode);
  if (text[0] == '-') text[0] = '0';
  return text;
}

// A number with "-" after its third character when it is longer than 3; empty for 0.
std::string PhoneField(int32_t number) {
  if (number == 0) return {};
  std::string text = std::to_string(number);
  if (text.size() > 3) text.insert(3, "-");
  return text;
}

}  // namespace

std::string AreaCodeDisplay(int16_t areaCode) {
  if (areaCode == 0) return "(---)";
  return "(" + AreaCodeField(areaCode) + ")";
}

std::string PhoneNumberDisplay(int32_t number) { return PhoneField(number); }

CustomerFieldTable BuildCustomerFields(const CustomerRecord& record) {
  CustomerFieldTable fields;
  fields[1] = std::to_string(record.CustNumber);
  fields[2] = common::DateText(record.CustLastSale);
  // An int32 of cents never exceeds 21474836.47, the other bound of the amounts shown.
  int32_t total = record.CustTotalBusiness;
  fields[3] = total < 0 ? "0" : common::FormatNumber("########.##", total / 100.0);
  fields[4] = common::UpperCase(record.CustLastName);
  fields[5] = common::UpperCase(record.CustFirstName);
  fields[6] = record.CustAddress1;
  fields[7] = record.CustAddress2;
  fields[8] = record.CustCity;
  fields[9] = record.CustState;
  fields[10] = record.CustZip;
  fields[11] = record.CustAddress3;
  fields[12] = AreaCodeField(record.CustArea1);
  fields[13] = PhoneField(record.CustPhone1);
  fields[14] = record.CustExt1;
  fields[15] = AreaCodeField(record.CustArea2);
  fields[16] = PhoneField(record.CustPhone2);
  fields[17] = record.CustExt2;
  fields[18] = record.CustComment;
  for (int i = 1; i <= kCustomerFieldCount; ++i) fields[i] = common::Trim(fields[i]);
  return fields;
}

}  // namespace store
