#include "reports/functions/invoice_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/printed_texts.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

// The customer area of the invoice screen is 30 cells wide (columns 19 to 48).
constexpr size_t kPanelWidth = 30;

// A text at its place, as a prompt without input cell shows it (the caller has hidden the cursor).
void Show(std::string_view text, int row, int col, int attr = 14) { common::PrintAt(text, row, col, attr); }

bool IsNoDateText(std::string_view text) { return text == "01/01/50" || text == "50/01/01"; }

std::string_view Cut(std::string_view text, size_t width) { return text.substr(0, width); }

using store::field_text::RightTrimmed;

// A text trimmed and in capitals, in room of its own. Room for a whole page of cells holds every
// cell that showing the text can write.
constexpr size_t kPageCells = platform::kRows * platform::kColumns;
template <size_t N>
std::string_view UpperTrimmed(std::string_view text, char (&room)[N]) {
  const std::string_view trimmed = TrimmedView(text).substr(0, N);
  for (size_t i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    room[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return {room, trimmed.size()};
}

// The tax rate as ".####" shows it. The invoices of a ledger mostly share a few rates, so the text
// of the last rate shown is kept with it.
const std::string& RateShown(std::string_view rateText, double rate) {
  static std::string lastRate, lastShown;
  if (lastShown.empty() || rateText != lastRate) {
    lastRate = rateText;
    lastShown = common::FormatNumber(".####", rate);
  }
  return lastShown;
}

}  // namespace

double FieldValue(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 15) return common::Value(text);
    digits = digits * 10 + (c - '0');
    if (point) ++decimals;
  }
  if (count == 0) return common::Value(text);
  // The digits and the power of ten are exact reals, and one division rounds as reading does.
  const double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

bool FieldCents(std::string_view text, int64_t& cents) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  int64_t digits = 0;
  int count = 0, decimals = -1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 12 || decimals == 2) return false;
    digits = digits * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  // No digit at all, and a negative zero (shown with its sign by the picture), are not whole cents.
  if (count == 0 || (negative && digits == 0)) return false;
  for (int place = std::max(decimals, 0); place < 2; ++place) digits *= 10;
  cents = negative ? -digits : digits;
  return true;
}

namespace {

// The invoice texts from the first category amount to the total are the amounts of the screen.
constexpr int kFirstAmount = store::InvCatTotalField(1);
constexpr int kLastAmount = store::kInvTotalField;

// What the invoice screen shows of one invoice, from the texts of InvoiceFields or straight from
// the record.
struct InvoiceShown {
  std::string_view number, employee, customer, name, date, paid, reference;
  bool employeeShown = false;
  // The amounts, category amount 1 to the total (amounts[entry - kFirstAmount]): whole cents where
  // the amount has them, else the value of its text.
  struct Amount {
    bool whole = false;
    int64_t cents = 0;
    double value = 0;
  };
  std::array<Amount, kLastAmount - kFirstAmount + 1> amounts;
  std::string_view rateText;
  double rate = 0;
  double terms = 0;
};

// The terms line of row 23 for terms rounded to a whole number.
void DrawTerms(double terms) {
  // A terms number that names no entry of the table (a damaged record) shows no terms. The text of
  // the last terms shown is kept with the table's entry it was made of.
  static std::string entry, text;
  if (terms >= 1 && terms <= 10) {
    const std::string& table = control::TermsTable[static_cast<size_t>(terms)];
    if (text.empty() || entry != table) {
      entry = table;
      text = "TERMS: " + common::RightTrim(table);
    }
  } else {
    entry.clear();
    text.clear();
  }
  common::ShowCursor(false);
  common::RepeatAt(' ', 80, 23, 1, 31);
  common::ShowPrompt(text, 23, 0, 31, false);
}

void DrawInvoiceScreen(const InvoiceShown& shown) {
  control::ShowScreen(13);
  common::ShowCursor(false);
  Show(shown.number, 4, 14);
  if (shown.employeeShown) Show(shown.employee, 4, 47);
  Show(shown.customer, 4, 73);
  Show(Cut(shown.name, kPanelWidth), 6, 19);
  if (!IsNoDateText(shown.date)) Show(shown.date, 6, 71);
  if (!IsNoDateText(shown.paid)) {
    Show(shown.paid, 8, 71);
  } else {
    Show(common::DateFormat, 8, 71, 7);  // unpaid: the date format, dimmed
  }
  Show(shown.reference, 10, 67);

  common::SetColors(14, 0);
  // Each amount is shown only when it is not 0 (the tax when above 0.009), the total always. An
  // amount of whole cents is laid out from the cents, which gives the text the picture gives its
  // value.
  enum class When { kNotZero, kAboveTax, kAlways };
  // The three pictures, each read once.
  struct Picture {
    std::string_view text;
    common::NumericPicture read = common::ReadNumericPicture(text);
  };
  static const Picture kCategory{"#######.##"}, kAmount{"#,###,###.##"}, kTotal{"##,###,###.##"};
  auto showAmount = [&shown](const Picture& picture, int entry, int row, int col, When when) {
    const InvoiceShown::Amount& amount = shown.amounts[static_cast<size_t>(entry - kFirstAmount)];
    if (amount.whole) {
      const int64_t cents = amount.cents;
      if (when == When::kAlways || (when == When::kNotZero ? cents != 0 : cents > 0)) {
        Show(MoneyChars(picture.read, cents).View(), row, col);
      }
      return;
    }
    const double value = amount.value;
    if (when == When::kAlways || (when == When::kNotZero ? value != 0 : value > 0.009)) {
      Show(common::FormatNumber(picture.text, value), row, col);
    }
  };
  for (int k = 1; k <= 5; ++k) {
    showAmount(kCategory, store::InvCatTotalField(k), 11 + k, 15, When::kNotZero);
    showAmount(kCategory, store::InvCatTotalField(5 + k), 11 + k, 39, When::kNotZero);
  }
  showAmount(kAmount, store::kInvCat11TotalField, 12, 68, When::kNotZero);
  showAmount(kAmount, store::kInvCat12TotalField, 13, 68, When::kNotZero);
  showAmount(kAmount, store::kInvSubtotalField, 14, 68, When::kNotZero);
  if (shown.rate != 0) Show(RateShown(shown.rateText, shown.rate), 15, 62);
  showAmount(kAmount, store::kInvTaxField, 15, 68, When::kAboveTax);
  showAmount(kTotal, store::kInvTotalField, 16, 67, When::kAlways);
  DrawTerms(shown.terms);
}

}  // namespace

void ShowInvoiceScreen() {
  const store::InvoiceFieldTable& f = store::InvoiceFields;
  InvoiceShown shown;
  shown.number = f[store::kInvNumberField];
  shown.employee = f[store::kInvEmployeeField];
  shown.employeeShown = FieldValue(f[store::kInvEmployeeField]) != 0;
  shown.customer = f[store::kInvCustNumberField];
  shown.name = f[store::kInvCustNameField];
  shown.date = f[store::kInvDateField];
  shown.paid = f[store::kInvPaidDateField];
  shown.reference = f[store::kInvReferenceField];
  for (int entry = kFirstAmount; entry <= kLastAmount; ++entry) {
    InvoiceShown::Amount& amount = shown.amounts[static_cast<size_t>(entry - kFirstAmount)];
    amount.whole = FieldCents(f[entry], amount.cents);
    if (!amount.whole) amount.value = FieldValue(f[entry]);
  }
  shown.rateText = f[store::kInvTaxRateField];
  shown.rate = FieldValue(f[store::kInvTaxRateField]);
  shown.terms = std::round(FieldValue(f[store::kInvTermsField]));
  DrawInvoiceScreen(shown);
}

void ShowInvoiceRecord(const store::InvoiceRecord& invoice) {
  using store::field_text::Decimal;
  InvoiceShown shown;
  const auto number = Decimal(invoice.InvNumber), employee = Decimal(invoice.InvEmployee),
             customer = Decimal(invoice.InvCustNumber);
  shown.number = number.View();
  shown.employee = employee.View();
  shown.employeeShown = invoice.InvEmployee != 0;
  shown.customer = customer.View();
  char name[kPageCells];
  shown.name = UpperTrimmed(invoice.InvCustName, name);
  const std::string date = common::DateText(invoice.InvDate), paid = common::DateText(invoice.InvPaidDate);
  shown.date = date;
  shown.paid = paid;
  shown.reference = TrimmedView(invoice.InvReference);
  auto setCents = [&shown](int entry, int64_t cents) {
    shown.amounts[static_cast<size_t>(entry - kFirstAmount)] = {.whole = true, .cents = cents, .value = 0};
  };
  for (int k = 1; k <= 10; ++k) setCents(store::InvCatTotalField(k), invoice.InvCatTotal[static_cast<size_t>(k - 1)]);
  setCents(store::kInvSubtotalField, store::InvoiceSubtotal(invoice));
  setCents(store::kInvCat11TotalField, invoice.InvCat11Total);
  setCents(store::kInvCat12TotalField, invoice.InvCat12Total);
  setCents(store::kInvTaxField, invoice.InvTax);
  setCents(store::kInvTotalField, invoice.InvTotal);
  const std::string rate = store::TaxRateText(invoice.InvTaxRate);
  shown.rateText = rate;
  shown.rate = FieldValue(rate);
  shown.terms = invoice.InvTerms;
  DrawInvoiceScreen(shown);
}

void ShowCustomerPanel() {
  using store::field_text::Decimal;
  store::CustomerRecord& customer = store::CustomerBuffer;
  // The block's texts are kept from invoice to invoice: a statement run shows the block of every
  // invoice it prints.
  static std::string name, cityLine;
  name.clear();
  cityLine.clear();
  store::field_text::ShortText areaCode, number;
  if (store::FileStatus != 0) {
    // The invoice's customer is not on file: its own name and a note in place of the address.
    name.assign(RightTrimmed(store::InvoiceBuffer.InvCustName));
    customer = store::BlankCustomerRecord();
    customer.CustLastName = name;
    customer.CustAddress1.clear();
    customer.CustAddress2 = "(Address NOT In Customer File)";
  } else {
    char room[kPageCells];
    name.assign(UpperTrimmed(customer.CustLastName, room));
    const std::string_view first = UpperTrimmed(customer.CustFirstName, room);
    if (!first.empty()) name.append(", ").append(first);
    std::string_view zip = TrimmedView(customer.CustZip);
    if (zip == "0") zip = {};
    if (customer.CustArea1 > 0) areaCode = Decimal(customer.CustArea1);
    if (customer.CustPhone1 > 0) number = store::field_text::PhoneField(customer.CustPhone1);
    cityLine.assign(TrimmedView(customer.CustCity));
    if (!cityLine.empty()) cityLine.append(", ");
    cityLine.append(customer.CustState).append(" ").append(zip);
    cityLine.resize(RightTrimmed(cityLine).size());
  }

  control::ShowScreen(13);
  common::ShowCursor(false);
  if (customer.CustNumber > 0) Show(Decimal(customer.CustNumber).View(), 4, 73);
  if (!name.empty()) Show(Cut(name, kPanelWidth), 6, 19);
  if (!TrimmedView(customer.CustAddress1).empty()) Show(Cut(RightTrimmed(customer.CustAddress1), kPanelWidth), 7, 19);
  if (!TrimmedView(customer.CustAddress2).empty()) Show(Cut(RightTrimmed(customer.CustAddress2), kPanelWidth), 8, 19);
  if (!TrimmedView(customer.CustCity).empty()) Show(Cut(cityLine, kPanelWidth), 9, 19);
  Show(areaCode.View(), 10, 20);
  Show(number.View(), 10, 25);

  if (common::LastKeyText == std::string_view("\0\x3B", 2)) common::ResultKey = common::key::kF1;
  if (common::LastKeyText == std::string_view("\0\x44", 2)) common::ResultKey = common::key::kF10;
}

namespace {

// What the customer card shows of one customer (entries 1, 2 and 4 to 18 of CustomerFields), from
// those texts or straight from the record.
struct CardShown {
  std::array<std::string_view, store::kCustomerFieldCount + 1> entry;
  bool lastSaleShown = false;
  int32_t totalBusiness = 0;
};

void DrawCustomerCard(const CardShown& card) {
  control::ShowScreen(16);
  // Each value goes straight to its cells, as a prompt without input cell would put it there.
  common::ShowCursor(false);
  auto show = [&card](int entry, int row, int col, int attr = 14) { common::PrintAt(card.entry[static_cast<size_t>(entry)], row, col, attr); };
  using namespace store;  // the names of the customer texts
  show(kCustNumberField, 4, 13, 15);
  if (card.lastSaleShown) show(kCustLastSaleField, 4, 39, 15);
  static const common::NumericPicture kTotal = common::ReadNumericPicture("##,###,###.##");
  common::PrintAt(MoneyChars(kTotal, card.totalBusiness).View(), 4, 67, 15);
  // Last name to state on rows 6 to 11.
  for (int entry = kCustLastNameField; entry <= kCustStateField; ++entry) show(entry, entry + 2, 40);
  show(kCustZipField, 11, 43);
  show(kCustAddress3Field, 11, 55);
  if (!card.entry[kCustArea1Field].empty()) show(kCustArea1Field, 13, 11);
  show(kCustPhone1Field, 13, 16);
  show(kCustExt1Field, 13, 32);
  if (!card.entry[kCustArea2Field].empty()) show(kCustArea2Field, 13, 51);
  show(kCustPhone2Field, 13, 56);
  show(kCustExt2Field, 13, 72);
  show(kCustCommentField, 15, 12);
}

}  // namespace

void ShowCustomerCard() {
  CardShown card;
  for (int entry = 1; entry <= store::kCustomerFieldCount; ++entry) card.entry[static_cast<size_t>(entry)] = store::CustomerFields[entry];
  card.lastSaleShown = store::CustomerBuffer.CustLastSale > store::kNoDate;
  card.totalBusiness = store::CustomerBuffer.CustTotalBusiness;
  DrawCustomerCard(card);
}

void ShowCustomerRecordCard(const store::CustomerRecord& customer) {
  using namespace store::field_text;
  CardShown card;
  auto& e = card.entry;
  const ShortText number = Decimal(customer.CustNumber), area1 = AreaCodeField(customer.CustArea1),
                  phone1 = PhoneField(customer.CustPhone1), area2 = AreaCodeField(customer.CustArea2),
                  phone2 = PhoneField(customer.CustPhone2);
  const std::string lastSale = common::DateText(customer.CustLastSale);
  char lastName[kPageCells], firstName[kPageCells];
  using namespace store;  // the names of the customer texts
  e[kCustNumberField] = number.View();
  e[kCustLastSaleField] = lastSale;
  e[kCustLastNameField] = UpperTrimmed(customer.CustLastName, lastName);
  e[kCustFirstNameField] = UpperTrimmed(customer.CustFirstName, firstName);
  e[kCustAddress1Field] = TrimmedView(customer.CustAddress1);
  e[kCustAddress2Field] = TrimmedView(customer.CustAddress2);
  e[kCustCityField] = TrimmedView(customer.CustCity);
  e[kCustStateField] = TrimmedView(customer.CustState);
  e[kCustZipField] = TrimmedView(customer.CustZip);
  e[kCustAddress3Field] = TrimmedView(customer.CustAddress3);
  e[kCustArea1Field] = area1.View();
  e[kCustPhone1Field] = phone1.View();
  e[kCustExt1Field] = TrimmedView(customer.CustExt1);
  e[kCustArea2Field] = area2.View();
  e[kCustPhone2Field] = phone2.View();
  e[kCustExt2Field] = TrimmedView(customer.CustExt2);
  e[kCustCommentField] = TrimmedView(customer.CustComment);
  card.lastSaleShown = customer.CustLastSale > store::kNoDate;
  card.totalBusiness = customer.CustTotalBusiness;
  DrawCustomerCard(card);
}

}  // namespace reports
