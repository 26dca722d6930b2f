#include "reports/billing/invoice_texts.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/console.h"
#include "common/formats.h"

namespace billing {
namespace {

void Erase(std::string& text, std::string_view set) {
  std::erase_if(text, [&](char c) { return set.find(c) != std::string_view::npos; });
}

// The value of the text rounded to the nearest whole number (a half to the even one, as the
// conversions of the suite round); false when it does not lie within low and high.
bool Whole(const std::string& text, int64_t low, int64_t high, int64_t& value) {
  double number = std::nearbyint(common::Value(text));
  if (!std::isfinite(number) || number < static_cast<double>(low) || number > static_cast<double>(high)) return false;
  value = static_cast<int64_t>(number);
  return true;
}

// Fills the record's fields in the order of the texts, and remembers the first that does not fit.
class Filler {
 public:
  explicit Filler(store::InvoiceFieldTable& fields) : fields_(fields) {}

  int32_t Int32(int index, const std::string& name) {
    return static_cast<int32_t>(Number(index, INT32_MIN, INT32_MAX, name));
  }
  int16_t Int16(int index, const std::string& name) {
    return static_cast<int16_t>(Number(index, INT16_MIN, INT16_MAX, name));
  }
  int32_t Cents(int index, const std::string& name) {
    MoneyTextToCents(fields_[index]);
    return Int32(index, name);
  }
  const std::string& misfit() const { return misfit_; }

 private:
  int64_t Number(int index, int64_t low, int64_t high, const std::string& name) {
    int64_t value = 0;
    if (!Whole(fields_[index], low, high, value) && misfit_.empty()) misfit_ = name;
    return value;
  }
  store::InvoiceFieldTable& fields_;
  std::string misfit_;
};

std::string Item(int k, const char* what) { return "ITEM " + std::to_string(k) + " " + what; }

bool Fits(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// The amounts that are sums of others: the subtotal is the sum of the twelve category totals, and
// the invoice total that subtotal with the tax. Each of the parts fits its field, but the sum may
// not, and a sum that does not fit has been wrapped by whoever wrote the record: such an invoice
// is refused by the field's name rather than saved with a wrong amount (and a customer's total
// raised by it). Empty when every sum fits.
std::string SumThatDoesNotFit(const store::InvoiceRecord& record) {
  int64_t subtotal = int64_t{record.InvCat11Total} + record.InvCat12Total;
  for (int32_t amount : record.InvCatTotal) subtotal += amount;
  if (!Fits(subtotal)) return "SUBTOTAL";
  if (!Fits(subtotal + record.InvTax)) return "INVOICE TOTAL";
  return {};
}

}  // namespace

void MoneyTextToCents(std::string& text) {
  Erase(text, ", ");
  const size_t n = text.size();
  const size_t dot = text.find('.');
  const size_t p = dot == std::string::npos ? 0 : dot + 1;  // the point's position, counted from 1
  bool carry = false;
  if (p == 0) {
    text += ".00";
  } else if (p == n) {
    text += "00";
  } else if (p + 1 == n) {
    text += "0";
  } else if (p + 2 < n) {
    // Three or more decimals: the third and fourth decide the carry, as text.
    const std::string decimals = text.substr(p);
    carry = decimals.substr(2, 2) > "44";
    text.resize(p + 2);
  }
  Erase(text, ".");
  if (carry) {
    // One cent more, away from zero: -12.345 is -12.35 as 12.345 is 12.35.
    const bool negative = !text.empty() && text.front() == '-';
    double cents = common::Value(text);
    text = std::to_string(static_cast<long long>(cents) + (negative ? -1 : 1));
  }
  if (text == "00" || text == "000") text = "0";
}

void QuantityCodeText(std::string& text) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return;
  if (dot + 1 == text.size()) {
    text.pop_back();
    return;
  }
  const size_t position = dot + 1;
  Erase(text, ".");
  text = "-" + std::to_string(position) + text;
}

bool FillInvoiceRecord(store::InvoiceFieldTable& fields, store::InvoiceRecord& record, std::string& misfit) {
  record = store::BlankInvoiceRecord();
  for (int i = 1; i <= store::kInvoiceFieldCount; ++i) fields[i] = common::RightTrim(fields[i]);
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    std::string& quantity = fields[store::ItemQuantField(k)];
    quantity = common::Trim(quantity);
    QuantityCodeText(quantity);
  }

  Filler fill(fields);
  record.InvNumber = fill.Int32(store::kInvNumberField, "INVOICE NUMBER");
  record.InvEmployee = fill.Int16(store::kInvEmployeeField, "EMPLOYEE NUMBER");
  record.InvCustNumber = fill.Int32(store::kInvCustNumberField, "CUSTOMER NUMBER");
  record.InvCustName = common::UpperCase(fields[store::kInvCustNameField]);
  record.InvDate = common::DateKey(fields[store::kInvDateField]);
  record.InvPaidDate = common::DateKey(fields[store::kInvPaidDateField]);
  record.InvReference = fields[store::kInvReferenceField];
  for (int c = 1; c <= store::kInvoiceComments; ++c) {
    record.InvComment[static_cast<size_t>(c - 1)] = fields[store::InvCommentField(c)];
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    record.InvItem[static_cast<size_t>(k - 1)].ItemQuant = fill.Int16(store::ItemQuantField(k), Item(k, "QUANTITY"));
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    record.InvItem[static_cast<size_t>(k - 1)].ItemDesc = fields[store::ItemDescField(k)];
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    record.InvItem[static_cast<size_t>(k - 1)].ItemPrice = fill.Cents(store::ItemPriceField(k), Item(k, "PRICE"));
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    record.InvItem[static_cast<size_t>(k - 1)].ItemCat = fill.Int16(store::ItemCatField(k), Item(k, "CATEGORY"));
  }
  for (int k = 1; k <= store::kInvoiceItems; ++k) {
    record.InvItem[static_cast<size_t>(k - 1)].ItemTotal = fill.Cents(store::ItemTotalField(k), Item(k, "TOTAL"));
  }
  for (int c = 1; c <= 10; ++c) {
    record.InvCatTotal[static_cast<size_t>(c - 1)] = fill.Cents(store::InvCatTotalField(c), "CATEGORY " + std::to_string(c) + " TOTAL");
  }
  record.InvSubtotal = fill.Cents(store::kInvSubtotalField, "SUBTOTAL");
  record.InvCat11Total = fill.Cents(store::kInvCat11TotalField, "CATEGORY 11 TOTAL");
  record.InvCat12Total = fill.Cents(store::kInvCat12TotalField, "CATEGORY 12 TOTAL");
  const double rate = common::Value(fields[store::kInvTaxRateField]);
  if (std::isfinite(rate) && std::fabs(rate) <= std::numeric_limits<float>::max()) {
    record.InvTaxRate = static_cast<float>(rate);
  } else if (fill.misfit().empty()) {
    misfit = "TAX RATE";
    return false;
  }
  record.InvTax = fill.Cents(store::kInvTaxField, "TAX");
  record.InvTotal = fill.Cents(store::kInvTotalField, "INVOICE TOTAL");
  record.InvTerms = fill.Int16(store::kInvTermsField, "TERMS");
  record.InvSpare1 = fill.Int32(store::kInvSpare1Field, "SPARE FIELD 1");
  record.InvSpare2 = fill.Int32(store::kInvSpare2Field, "SPARE FIELD 2");
  misfit = fill.misfit();
  if (misfit.empty()) misfit = SumThatDoesNotFit(record);
  return misfit.empty();
}

}  // namespace billing
