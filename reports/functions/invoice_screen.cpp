#include "reports/functions/invoice_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "reports/functions/printed_texts.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

// The customer area of the invoice screen is 30 cells wide (columns 19 to 48).
constexpr size_t kPanelWidth = 30;

// A text at its place, as a prompt without input cell shows it (the caller has hidden the cursor).
void Show(std::string_view text, int row, int col, int attr = 14) { common::PrintAt(text, row, col, attr); }

bool IsNoDateText(const std::string& text) { return text == "01/01/50" || text == "50/01/01"; }

double Amount(int entry) { return FieldValue(store::InvoiceFields[entry]); }

std::string_view Cut(std::string_view text, size_t width) { return text.substr(0, width); }

// The tax rate as ".####" shows it. The invoices of a ledger mostly share a few rates, so the text
// of the last rate shown is kept with it.
const std::string& RateShown(const std::string& rateText, double rate) {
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

void ShowInvoiceScreen() {
  const store::InvoiceFieldTable& f = store::InvoiceFields;
  control::ShowScreen(13);
  common::ShowCursor(false);
  Show(f[1], 4, 14);
  if (FieldValue(f[2]) != 0) Show(f[2], 4, 47);
  Show(f[3], 4, 73);
  Show(Cut(f[4], kPanelWidth), 6, 19);
  if (!IsNoDateText(f[5])) Show(f[5], 6, 71);
  if (!IsNoDateText(f[6])) {
    Show(f[6], 8, 71);
  } else {
    Show(common::DateFormat, 8, 71, 7);  // unpaid: the date format, dimmed
  }
  Show(f[7], 10, 67);

  common::SetColors(14, 0);
  // Each amount is shown only when it is not 0 (the tax when above 0.009), the total always. An
  // amount text of whole cents is laid out from the cents, which gives the text the picture gives
  // its value.
  enum class When { kNotZero, kAboveTax, kAlways };
  // The three pictures, each read once.
  struct Picture {
    std::string_view text;
    common::NumericPicture read = common::ReadNumericPicture(text);
  };
  static const Picture kCategory{"#######.##"}, kAmount{"#,###,###.##"}, kTotal{"##,###,###.##"};
  auto showAmount = [&f](const Picture& shown, int entry, int row, int col, When when) {
    const std::string_view picture = shown.text;
    int64_t cents = 0;
    if (FieldCents(f[entry], cents)) {
      if (when == When::kAlways || (when == When::kNotZero ? cents != 0 : cents > 0)) Show(MoneyText(shown.read, cents), row, col);
      return;
    }
    const double amount = Amount(entry);
    if (when == When::kAlways || (when == When::kNotZero ? amount != 0 : amount > 0.009)) {
      Show(common::FormatNumber(picture, amount), row, col);
    }
  };
  for (int k = 1; k <= 5; ++k) {
    showAmount(kCategory, 62 + k, 11 + k, 15, When::kNotZero);
    showAmount(kCategory, 67 + k, 11 + k, 39, When::kNotZero);
  }
  showAmount(kAmount, 74, 12, 68, When::kNotZero);
  showAmount(kAmount, 75, 13, 68, When::kNotZero);
  showAmount(kAmount, 73, 14, 68, When::kNotZero);
  const double rate = Amount(76);
  if (rate != 0) Show(RateShown(f[76], rate), 15, 62);
  showAmount(kAmount, 77, 15, 68, When::kAboveTax);
  showAmount(kTotal, 78, 16, 67, When::kAlways);
  ShowTerms();
}

void ShowTerms() {
  const double terms = std::round(FieldValue(store::InvoiceFields[79]));
  std::string text;
  // A terms number that names no entry of the table (a damaged record) shows no terms.
  if (terms >= 1 && terms <= 10) text = "TERMS: " + common::RightTrim(control::TermsTable[static_cast<size_t>(terms)]);
  common::ShowCursor(false);
  common::RepeatAt(' ', 80, 23, 1, 31);
  common::ShowPrompt(text, 23, 0, 31, false);
}

void ShowCustomerPanel() {
  store::CustomerRecord& customer = store::CustomerBuffer;
  std::string name, areaCode, number, cityLine;
  if (store::FileStatus != 0) {
    // The invoice's customer is not on file: its own name and a note in place of the address.
    name = common::RightTrim(store::InvoiceBuffer.InvCustName);
    customer = store::BlankCustomerRecord();
    customer.CustLastName = name;
    customer.CustAddress1.clear();
    customer.CustAddress2 = "(Address NOT In Customer File)";
  } else {
    name = common::UpperCase(common::Trim(customer.CustLastName));
    const std::string first = common::UpperCase(common::Trim(customer.CustFirstName));
    if (!first.empty()) name += ", " + first;
    std::string zip = common::Trim(customer.CustZip);
    if (zip == "0") zip.clear();
    if (customer.CustArea1 > 0) areaCode = std::to_string(customer.CustArea1);
    if (customer.CustPhone1 > 0) {
      number = std::to_string(customer.CustPhone1);
      if (number.size() > 3) number.insert(3, "-");
    }
    cityLine = common::Trim(customer.CustCity);
    if (!cityLine.empty()) cityLine += ", ";
    cityLine = common::RightTrim(cityLine + customer.CustState + " " + zip);
  }

  control::ShowScreen(13);
  common::ShowCursor(false);
  if (customer.CustNumber > 0) Show(std::to_string(customer.CustNumber), 4, 73);
  if (!name.empty()) Show(Cut(name, kPanelWidth), 6, 19);
  if (!common::Trim(customer.CustAddress1).empty()) Show(Cut(common::RightTrim(customer.CustAddress1), kPanelWidth), 7, 19);
  if (!common::Trim(customer.CustAddress2).empty()) Show(Cut(common::RightTrim(customer.CustAddress2), kPanelWidth), 8, 19);
  if (!common::Trim(customer.CustCity).empty()) Show(Cut(cityLine, kPanelWidth), 9, 19);
  Show(areaCode, 10, 20);
  Show(number, 10, 25);

  if (common::LastKeyText == std::string{'\0', 59}) common::ResultKey = -59;
  if (common::LastKeyText == std::string{'\0', 68}) common::ResultKey = -68;
}

void ShowCustomerCard() {
  const store::CustomerFieldTable& f = store::CustomerFields;
  const store::CustomerRecord& customer = store::CustomerBuffer;
  control::ShowScreen(16);
  // Each value goes straight to its cells, as a prompt without input cell would put it there.
  common::ShowCursor(false);
  auto show = [](std::string_view text, int row, int col, int attr = 14) { common::PrintAt(text, row, col, attr); };
  show(f[1], 4, 13, 15);
  if (customer.CustLastSale > store::kNoDate) show(f[2], 4, 39, 15);
  static const common::NumericPicture kTotal = common::ReadNumericPicture("##,###,###.##");
  show(MoneyText(kTotal, customer.CustTotalBusiness), 4, 67, 15);
  for (int entry = 4; entry <= 9; ++entry) show(f[entry], entry + 2, 40);
  show(f[10], 11, 43);
  show(f[11], 11, 55);
  if (!f[12].empty()) show(f[12], 13, 11);
  show(f[13], 13, 16);
  show(f[14], 13, 32);
  if (!f[15].empty()) show(f[15], 13, 51);
  show(f[16], 13, 56);
  show(f[17], 13, 72);
  show(f[18], 15, 12);
}

}  // namespace reports
