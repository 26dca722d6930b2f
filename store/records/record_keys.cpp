#include "store/records/record_keys.h"

#include <algorithm>
#include <cstring>

namespace store {
namespace {

constexpr size_t kCustomerNameWidth = 26;
constexpr size_t kInvoiceNameWidth = 16;
constexpr int64_t kEightDigits = 100000000;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The decimal digits of a number (with its minus sign) at out, as std::to_string writes them;
// returns how many were written (at most 11).
size_t PutDecimal(int32_t number, char* out) {
  char digits[12];
  size_t count = 0;
  int64_t value = number;
  bool negative = value < 0;
  if (negative) value = -value;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  size_t at = 0;
  if (negative) out[at++] = '-';
  while (count > 0) out[at++] = digits[--count];
  return at;
}

// The marker followed by blanks only; no copy of the field is made (the scans test every record).
bool NameIs(std::string_view field, std::string_view marker) {
  return !field.empty() && field.front() == marker.front() && field.starts_with(marker) &&
         field.find_first_not_of(' ', marker.size()) == std::string_view::npos;
}

// A name key built in a buffer with room past its 34 bytes, then cut to them.
struct KeyBuffer {
  char bytes[kNameKeyLength + 64];
  size_t size = 0;
  void Put(const char* from, size_t count) {
    std::memcpy(bytes + size, from, count);
    size += count;
  }
  void Number(int32_t value) { size += PutDecimal(value, bytes + size); }
  void Record(int32_t value) {
    NumberKeyBytes four;
    PutNumberKey(value, four);
    Put(four.data(), four.size());
  }
  void CutTo(NameKeyBytes& key) const {
    size_t kept = std::min<size_t>(size, kNameKeyLength);
    std::memcpy(key.data(), bytes, kept);
    std::fill(key.begin() + static_cast<std::ptrdiff_t>(kept), key.end(), ' ');
  }
};

template <size_t N>
std::string Text(const std::array<char, N>& key) {
  return std::string(key.data(), N);
}

}  // namespace

bool IsHeaderName(std::string_view nameField) { return NameIs(nameField, kHeaderMarker); }
bool IsErasedName(std::string_view nameField) { return NameIs(nameField, kErasedMarker); }

void PutNumberKey(int32_t number, NumberKeyBytes& key) {
  auto value = static_cast<uint32_t>(number);
  for (size_t i = 0; i < 4; ++i) key[i] = static_cast<char>(value >> (8 * i));
}

void PutCustomerNameKey(const CustomerRecord& record, NameKeyBytes& key) {
  const std::string& name = record.CustLastName;
  size_t kept = std::min(name.size(), kCustomerNameWidth);
  for (size_t i = 0; i < kept; ++i) key[i] = Upper(name[i]);
  std::fill(key.begin() + static_cast<std::ptrdiff_t>(kept), key.begin() + kCustomerNameWidth, ' ');
  // Only the numbers 0 to 99999999 fit the eight digits; larger ones keep their last eight.
  int64_t number = record.CustNumber;
  if (number < 0) number = -number;
  number %= kEightDigits;
  for (size_t i = kNameKeyLength; i > kCustomerNameWidth; --i) {
    key[i - 1] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

void PutInvoiceNameKey(const InvoiceRecord& record, int32_t recordNumber, NameKeyBytes& key) {
  KeyBuffer buffer;
  const std::string& name = record.InvCustName;
  size_t width = std::min(name.size(), kInvoiceNameWidth);
  while (width > 0 && name[width - 1] == ' ') --width;
  for (size_t i = 0; i < width; ++i) buffer.bytes[i] = Upper(name[i]);
  buffer.size = width;
  buffer.Number(record.InvCustNumber);
  buffer.Number(record.InvDate);
  buffer.Record(recordNumber);
  buffer.CutTo(key);
}

void PutErasedInvoiceNameKey(int32_t recordNumber, NameKeyBytes& key) {
  KeyBuffer buffer;
  buffer.Put(kErasedMarker.data(), kErasedMarker.size());
  buffer.Put("-119500101", 10);
  buffer.Record(recordNumber);
  buffer.CutTo(key);
}

void PutKeysOfInvoice(const InvoiceRecord& record, int32_t recordNumber, InvoiceKeyBytes& keys) {
  if (IsErasedName(record.InvCustName)) {
    keys.erased = true;
    keys.receivable = false;
    PutErasedInvoiceNameKey(recordNumber, keys.name);
    PutNumberKey(recordNumber, keys.number);
    return;
  }
  keys.erased = false;
  PutInvoiceNameKey(record, recordNumber, keys.name);
  PutNumberKey(record.InvNumber, keys.number);
  keys.receivable = record.InvPaidDate == kNoDate;
}

std::string NumberKeyOf(int32_t number) {
  NumberKeyBytes key;
  PutNumberKey(number, key);
  return Text(key);
}

std::string CustomerNameKey(const CustomerRecord& record) {
  NameKeyBytes key;
  PutCustomerNameKey(record, key);
  return Text(key);
}

std::string InvoiceNameKey(const InvoiceRecord& record, int32_t recordNumber) {
  NameKeyBytes key;
  PutInvoiceNameKey(record, recordNumber, key);
  return Text(key);
}

std::string ErasedInvoiceNameKey(int32_t recordNumber) {
  NameKeyBytes key;
  PutErasedInvoiceNameKey(recordNumber, key);
  return Text(key);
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
  InvoiceKeyBytes bytes;
  PutKeysOfInvoice(record, recordNumber, bytes);
  InvoiceKeys keys;
  keys.erased = bytes.erased;
  keys.name = Text(bytes.name);
  keys.number = Text(bytes.number);
  keys.receivable = bytes.receivable;
  return keys;
}

}  // namespace store
