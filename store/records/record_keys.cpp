#include "store/records/record_keys.h"

#include <algorithm>
#include <cstring>

namespace store {
namespace {

constexpr size_t kCustomerNameWidth = 26;
constexpr size_t kInvoiceNameWidth = 16;
constexpr int64_t kEightDigits = 100000000;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of a number (with its minus sign) at out, as std::to_string writes them;
// returns how many were written (at most 11). Two digits at a time: every key of a rebuild and of
// the check holds two numbers.
size_t PutDecimal(int32_t number, char* out) {
  size_t at = 0;
  uint32_t value = static_cast<uint32_t>(number);
  if (number < 0) {
    out[at++] = '-';
    value = 0u - value;
  }
  char digits[10];
  char* end = digits + sizeof digits;
  char* first = end;
  while (value >= 100) {
    uint32_t pair = value % 100;
    value /= 100;
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * pair, 2);
  }
  if (value >= 10) {
    first -= 2;
    std::memcpy(first, kDigitPairs + 2 * value, 2);
  } else {
    *--first = static_cast<char>('0' + value);
  }
  auto count = static_cast<size_t>(end - first);
  std::memcpy(out + at, first, count);
  return at + count;
}

// The marker followed by blanks only; no copy of the field is made (the scans test every record).
bool NameIs(std::string_view field, std::string_view marker) {
  return !field.empty() && field.front() == marker.front() && field.starts_with(marker) &&
         field.find_first_not_of(' ', marker.size()) == std::string_view::npos;
}

// A name key built in a buffer with room past its 34 bytes, then cut to them.
struct KeyBuffer {
  char bytes[kNameKeyLength + 64];  // the longest key put is 16 + 11 + 11 + 4 bytes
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
  // Blanks after the bytes put, then the first 34 bytes as the key (copies of a fixed size).
  void CutTo(NameKeyBytes& key) {
    std::memset(bytes + size, ' ', kNameKeyLength);
    std::memcpy(key.data(), bytes, kNameKeyLength);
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
