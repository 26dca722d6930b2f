#include "store/records/record_keys.h"

#include <cstdio>

#include "common/console.h"

namespace store {
namespace {

constexpr size_t kCustomerNameWidth = 26;
constexpr int32_t kEightDigits = 100000000;

std::string Fitted(std::string key, size_t length) {
  key.resize(length, ' ');
  return key;
}

}  // namespace

namespace {
// The marker followed by blanks only; no copy of the field is made (the scans test every record).
bool NameIs(std::string_view field, std::string_view marker) {
  return !field.empty() && field.front() == marker.front() && field.starts_with(marker) &&
         field.find_first_not_of(' ', marker.size()) == std::string_view::npos;
}
}  // namespace

bool IsHeaderName(std::string_view nameField) { return NameIs(nameField, kHeaderMarker); }
bool IsErasedName(std::string_view nameField) { return NameIs(nameField, kErasedMarker); }

std::string NumberKeyOf(int32_t number) {
  auto value = static_cast<uint32_t>(number);
  std::string key(4, '\0');
  for (size_t i = 0; i < 4; ++i) key[i] = static_cast<char>(value >> (8 * i));
  return key;
}

std::string CustomerNameKey(const CustomerRecord& record) {
  std::string name = common::UpperCase(record.CustLastName);
  std::string key = Fitted(name.substr(0, std::min(name.size(), kCustomerNameWidth)), kCustomerNameWidth);
  // Only the numbers 0 to 99999999 fit the eight digits; larger ones keep their last eight.
  int64_t number = record.CustNumber;
  if (number < 0) number = -number;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08lld", static_cast<long long>(number % kEightDigits));
  return key + digits;
}

std::string InvoiceNameKey(const InvoiceRecord& record, int32_t recordNumber) {
  std::string name = record.InvCustName.substr(0, std::min<size_t>(record.InvCustName.size(), 16));
  std::string key = common::RightTrim(common::UpperCase(name));
  key += std::to_string(record.InvCustNumber);
  key += std::to_string(record.InvDate);
  key += NumberKeyOf(recordNumber);
  return Fitted(key.substr(0, std::min<size_t>(key.size(), kNameKeyLength)), kNameKeyLength);
}

std::string ErasedInvoiceNameKey(int32_t recordNumber) {
  return Fitted(std::string(kErasedMarker) + "-1" + "19500101" + NumberKeyOf(recordNumber), kNameKeyLength);
}

CustomerKeys KeysOfCustomer(const CustomerRecord& record) {
  CustomerKeys keys;
  if (IsErasedName(record.CustLastName)) return keys;
  keys.indexed = true;
  keys.name = CustomerNameKey(record);
  keys.number = NumberKeyOf(record.CustNumber);
  return keys;
}

InvoiceKeys KeysOfInvoice(const InvoiceRecord& record, int32_t recordNumber) {
  InvoiceKeys keys;
  if (IsErasedName(record.InvCustName)) {
    keys.erased = true;
    keys.name = ErasedInvoiceNameKey(recordNumber);
    keys.number = NumberKeyOf(recordNumber);
    return keys;
  }
  keys.name = InvoiceNameKey(record, recordNumber);
  keys.number = NumberKeyOf(record.InvNumber);
  keys.receivable = record.InvPaidDate == kNoDate;
  return keys;
}

}  // namespace store
