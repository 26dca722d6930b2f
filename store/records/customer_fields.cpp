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

void BuildCustomerFields(const CustomerRecord& record, CustomerFieldTable& fields) {
  // Each text is written trimmed over the one the table holds, whose storage it reuses.
  auto set = [&fields](int i, std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      fields[i].clear();
      return;
    }
    fields[i].assign(text.substr(start, text.find_last_not_of(' ') - start + 1));
  };
  auto upper = [&fields](int i) {
    for (char& c : fields[i]) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  };
  set(1, std::to_string(record.CustNumber));
  set(2, common::DateText(record.CustLastSale));
  // An int32 of cents never exceeds 21474836.47, the other bound of the amounts shown.
  int32_t total = record.CustTotalBusiness;
  set(3, total < 0 ? "0" : common::FormatNumber("########.##", total / 100.0));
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
  set(12, AreaCodeField(record.CustArea1));
  set(13, PhoneField(record.CustPhone1));
  set(14, record.CustExt1);
  set(15, AreaCodeField(record.CustArea2));
  set(16, PhoneField(record.CustPhone2));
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
