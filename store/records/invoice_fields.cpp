// InvoiceFields: one invoice as texts.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>
#include <string_view>

#include "common/formats.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"

namespace store {
namespace {

using field_text::Decimal;
using field_text::ShortText;

// The tax rate as a plain decimal without a leading zero (".05"), written into text (whose room
// holds any float in fixed notation).
std::string_view RateText(float rate, std::span<char, 64> text) {
  auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), rate, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  std::string_view result(text.data(), static_cast<size_t>(end - text.data()));
  if (result.starts_with("0.")) return result.substr(1);
  if (result.starts_with("-0.")) {
    text[1] = '-';
    return result.substr(1);
  }
  return result;
}

// The same for the invoices of a report, which mostly share a few tax rates: the text of the last
// rate is kept (until the next call).
std::string_view KeptRateText(float rate) {
  static struct {
    bool held = false;
    uint32_t bits = 0;
    std::array<char, 64> room;
    std::string_view text;
  } last;
  const uint32_t bits = std::bit_cast<uint32_t>(rate);
  if (!last.held || last.bits != bits) {
    last.text = RateText(rate, last.room);
    last.bits = bits;
    last.held = true;
  }
  return last.text;
}

// A quantity as the invoice shows it (see QuantityText).
ShortText QuantityField(int16_t quantity) {
  ShortText text = Decimal(quantity);
  if (text.chars[0] != '-' || text.size < 2) return text;
  // "-" and the place of the point, then at most five digits.
  const size_t point = static_cast<size_t>(text.chars[1] - '0');
  const std::string_view digits = text.View().substr(2, 5);
  const size_t before = std::min(point > 0 ? point - 1 : 0, digits.size());
  ShortText shown;
  for (char c : digits.substr(0, before)) shown.Add(c);
  shown.Add('.');
  for (char c : digits.substr(before)) shown.Add(c);
  return shown;
}

// Cents as a plain decimal of the money unit (see CentsText).
ShortText CentsField(int64_t cents) {
  ShortText text;
  if (cents == 0) {
    text.Add('0');
    return text;
  }
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
  uint64_t units = magnitude / 100;
  const auto hundredths = static_cast<int>(magnitude % 100);
  // Written from the end: the hundredths without a trailing zero, the point, the units.
  char* const last = text.chars + sizeof text.chars;
  char* start = last;
  if (hundredths != 0) {
    if (hundredths % 10 != 0) *--start = static_cast<char>('0' + hundredths % 10);
    *--start = static_cast<char>('0' + hundredths / 10);
    *--start = '.';
  }
  for (; units > 0; units /= 10) *--start = static_cast<char>('0' + units % 10);
  if (negative) *--start = '-';
  text.size = static_cast<size_t>(last - start);
  std::memmove(text.chars, start, text.size);
  return text;
}

}  // namespace

int32_t InvoiceSubtotal(const InvoiceRecord& record) {
  uint32_t sum = 0;
  for (int32_t amount : record.InvCatTotal) sum += static_cast<uint32_t>(amount);
  sum += static_cast<uint32_t>(record.InvCat11Total);
  sum += static_cast<uint32_t>(record.InvCat12Total);
  return static_cast<int32_t>(sum);
}

std::string TaxRateText(float rate) { return std::string(KeptRateText(rate)); }

std::string QuantityText(int16_t quantity) { return std::string(QuantityField(quantity).View()); }

std::string CentsText(int64_t cents) { return std::string(CentsField(cents).View()); }

namespace {

// Each text is written trimmed over the one the table holds, whose storage it reuses.
void Set(InvoiceFieldTable& fields, int i, std::string_view text) { fields[i].assign(field_text::Trimmed(text)); }
void SetNumber(InvoiceFieldTable& fields, int i, int64_t value) { Set(fields, i, Decimal(value).View()); }
void SetCents(InvoiceFieldTable& fields, int i, int64_t value) { Set(fields, i, CentsField(value).View()); }

// Entries 1-7: the numbers, the name, the dates and the reference.
void BuildHeaderTexts(const InvoiceRecord& record, InvoiceFieldTable& fields) {
  SetNumber(fields, kInvNumberField, record.InvNumber);
  SetNumber(fields, kInvEmployeeField, record.InvEmployee);
  SetNumber(fields, kInvCustNumberField, record.InvCustNumber);
  Set(fields, kInvCustNameField, record.InvCustName);
  for (char& c : fields[kInvCustNameField]) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  Set(fields, kInvDateField, common::DateText(record.InvDate));
  Set(fields, kInvPaidDateField, common::DateText(record.InvPaidDate));
  Set(fields, kInvReferenceField, record.InvReference);
}

// Entries 8-62: the comments and the line items.
void BuildItemTexts(const InvoiceRecord& record, InvoiceFieldTable& fields) {
  for (int k = 1; k <= kInvoiceComments; ++k) Set(fields, InvCommentField(k), record.InvComment[static_cast<size_t>(k - 1)]);
  for (int k = 1; k <= kInvoiceItems; ++k) {
    const InvoiceItem& item = record.InvItem[static_cast<size_t>(k - 1)];
    Set(fields, ItemQuantField(k), QuantityField(item.ItemQuant).View());
    Set(fields, ItemDescField(k), item.ItemDesc);
    SetCents(fields, ItemPriceField(k), item.ItemPrice);
    SetNumber(fields, ItemCatField(k), item.ItemCat);
    SetCents(fields, ItemTotalField(k), item.ItemTotal);
  }
}

// Entries 63-81: the category amounts, the subtotal (written back into the record), the tax rate
// and tax, the total and the terms.
void BuildAmountTexts(InvoiceRecord& record, InvoiceFieldTable& fields) {
  for (int k = 1; k <= 10; ++k) SetCents(fields, InvCatTotalField(k), record.InvCatTotal[static_cast<size_t>(k - 1)]);
  record.InvSubtotal = InvoiceSubtotal(record);
  SetCents(fields, kInvSubtotalField, record.InvSubtotal);
  SetCents(fields, kInvCat11TotalField, record.InvCat11Total);
  SetCents(fields, kInvCat12TotalField, record.InvCat12Total);
  Set(fields, kInvTaxRateField, KeptRateText(record.InvTaxRate));
  SetCents(fields, kInvTaxField, record.InvTax);
  SetCents(fields, kInvTotalField, record.InvTotal);
  SetNumber(fields, kInvTermsField, record.InvTerms);
  Set(fields, kInvSpare1Field, "0");
  Set(fields, kInvSpare2Field, "0");
}

}  // namespace

void BuildInvoiceFields(InvoiceRecord& record, InvoiceFieldTable& fields) {
  BuildHeaderTexts(record, fields);
  BuildItemTexts(record, fields);
  BuildAmountTexts(record, fields);
}

InvoiceFieldTable BuildInvoiceFields(InvoiceRecord& record) {
  InvoiceFieldTable fields;
  BuildInvoiceFields(record, fields);
  return fields;
}

}  // namespace store
