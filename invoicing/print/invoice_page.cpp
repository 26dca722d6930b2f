#include "invoicing/print/invoice_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "common/formats.h"
#include "common/money_text.h"
#include "common/printed_label.h"
#include "common/printer.h"
#include "store/records/customer_label.h"
#include "store/records/field_text.h"
#include "store/records/record_fields.h"
#include "store/records/record_keys.h"

namespace invoicing {
namespace {

using common::setting::SalesCategoryName;

constexpr int kLastColumn = 80;  // the width of the page at 10 characters per inch

// The columns of the item lines and of the totals.
constexpr size_t kQuantityWidth = 8;   // right-aligned in columns 1-8
constexpr int kDescriptionColumn = 11;
constexpr std::string_view kPricePicture = "##,###,###.##";    // columns 50-62
constexpr int kPriceColumn = 50;
constexpr std::string_view kAmountPicture = "###,###,###.##";  // columns 66-79
constexpr int kAmountColumn = 66;
constexpr std::string_view kTotalPicture = "$$##,###,###.##";  // columns 65-79
constexpr int kTotalColumn = 65;
constexpr int kTotalLabelEnd = 63;  // the names of the totals end here
constexpr size_t kCategoryNameWidth = 11;
constexpr std::string_view kCategoryPicture = "##,###,###.##";  // columns 14-26
constexpr int kCategoryColumn = 14;

// The body's lines down to the footer: the address block (6), the invoice's own two lines, the
// rules and column names (3), the items (10), a rule, the totals (at most 12: every category), an
// empty line, the terms, an empty line and the five comments.
constexpr int kLinesAboveFooter = 6 + 2 + 3 + store::kInvoiceItems + 1 + 12 + 1 + 1 + 1 + store::kInvoiceComments;
static_assert(kLinesAboveFooter + 6 + 1 == kInvoiceBodyLines);

// A setting's text without the blanks around it.
std::string_view Trimmed(std::string_view text) { return store::field_text::Trimmed(text); }
std::string_view RightTrimmed(std::string_view text) { return store::field_text::RightTrimmed(text); }

// One printed line of the body. Its texts hold no printer codes (a record's or a setting's byte
// below 32 goes in as a blank), so every byte takes a column.
class Line {
 public:
  Line& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  // A record text or a setting, its bytes below 32 as blanks.
  Line& Printable(std::string_view text) {
    for (char c : text) text_.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
    return *this;
  }
  Line& Repeat(char c, size_t count) {
    text_.append(count, c);
    return *this;
  }
  // Blanks up to column col (from 1); nothing when the line has reached it.
  Line& Tab(int col) {
    if (col - 1 > static_cast<int>(text_.size())) text_.resize(static_cast<size_t>(col - 1), ' ');
    return *this;
  }
  std::string& Text() { return text_; }

 private:
  std::string text_;
};

// The body is built line by line; each line ends at column 80 at the latest.
class Body {
 public:
  explicit Body(char ruleChar) : ruleChar_(ruleChar) {}

  Line& Current() { return line_; }
  // Ends the line: what passes column 80 is cut (only a hand-edited setting can be that long).
  void End() {
    std::string& text = line_.Text();
    if (text.size() > static_cast<size_t>(kLastColumn)) text.resize(kLastColumn);
    text_.append(text).append(common::kLineEnd);
    text.clear();
    ++lines_;
  }
  void Empty() { End(); }
  void Rule() {
    line_.Repeat(ruleChar_, 79);
    End();
  }
  // A text already laid out as whole lines (the address block).
  void Lines(std::string_view text, int count) {
    text_.append(text);
    lines_ += count;
  }
  void EmptyLinesTo(int lines) {
    while (lines_ < lines) Empty();
  }
  std::string Take() { return std::move(text_); }

 private:
  char ruleChar_;
  Line line_;
  std::string text_;
  int lines_ = 0;
};

// cents through a picture, as wide as the picture.
std::string Money(std::string_view picture, int64_t cents) { return common::MoneyText(picture, cents); }

void InvoiceLines(Body& body, const store::InvoiceRecord& invoice) {
  Line& line = body.Current();
  line << "INVOICE #: " << store::field_text::Decimal(invoice.InvNumber).View();
  line.Tab(27) << "DATE: " << common::DateText(invoice.InvDate);
  line.Tab(50) << "CUSTOMER #: " << store::field_text::Decimal(invoice.InvCustNumber).View();
  body.End();
  line << "Emp#: ";
  if (invoice.InvEmployee != 0) line << store::field_text::Decimal(invoice.InvEmployee).View();
  line.Tab(27) << "REFERENCE: ";
  line.Printable(RightTrimmed(invoice.InvReference));
  body.End();
}

void ColumnNames(Body& body) {
  body.Rule();
  Line& line = body.Current();
  line << "Quantity";
  line.Tab(kDescriptionColumn) << "Description";
  line.Tab(kPriceColumn + static_cast<int>(kPricePicture.size()) - 10) << "Unit Price";
  line.Tab(kAmountColumn + static_cast<int>(kAmountPicture.size()) - 6) << "Amount";
  body.End();
  body.Rule();
}

bool EmptyItem(const store::InvoiceItem& item) {
  return item.ItemQuant == 0 && item.ItemPrice == 0 && item.ItemTotal == 0 && RightTrimmed(item.ItemDesc).empty();
}

void ItemLines(Body& body, const store::InvoiceRecord& invoice) {
  for (const store::InvoiceItem& item : invoice.InvItem) {
    if (!EmptyItem(item)) {
      Line& line = body.Current();
      const std::string quantity = store::QuantityText(item.ItemQuant);
      line.Repeat(' ', kQuantityWidth - std::min(kQuantityWidth, quantity.size())) << quantity;
      line.Tab(kDescriptionColumn);
      line.Printable(RightTrimmed(item.ItemDesc));
      line.Tab(kPriceColumn) << Money(kPricePicture, item.ItemPrice);
      line.Tab(kAmountColumn) << Money(kAmountPicture, item.ItemTotal);
    }
    body.End();
  }
  body.Rule();
}

// The sales of category k (1-12) on the invoice.
int32_t CategoryCents(const store::InvoiceRecord& invoice, int k) {
  if (k <= 10) return invoice.InvCatTotal[static_cast<size_t>(k - 1)];
  return k == 11 ? invoice.InvCat11Total : invoice.InvCat12Total;
}

// The category totals on the left, and beside the first of them the subtotal, the tax and the
// total on the right.
void TotalLines(Body& body, const store::InvoiceRecord& invoice, const common::SettingsTable& settings) {
  struct Total {
    std::string name;
    std::string amount;
  };
  int64_t subtotal = 0;
  std::array<Total, 12> categories;
  size_t categoryCount = 0;
  for (int k = 1; k <= 12; ++k) {
    const int32_t cents = CategoryCents(invoice, k);
    subtotal += cents;
    if (cents == 0) continue;
    const std::string_view name = Trimmed(settings[SalesCategoryName(k)]);
    categories[categoryCount++] = {std::string(name.substr(0, kCategoryNameWidth)), Money(kCategoryPicture, cents)};
  }
  std::array<Total, 3> totals;
  size_t totalCount = 0;
  totals[totalCount++] = {"SUBTOTAL:", Money(kAmountPicture, subtotal)};
  const std::string_view taxName = Trimmed(settings[common::setting::TaxFieldName]);
  if (!taxName.empty()) totals[totalCount++] = {std::string(taxName) + ":", Money(kAmountPicture, invoice.InvTax)};
  totals[totalCount++] = {"TOTAL:", Money(kTotalPicture, invoice.InvTotal)};

  for (size_t i = 0; i < std::max(categoryCount, totalCount); ++i) {
    Line& line = body.Current();
    if (i < categoryCount) {
      line.Printable(categories[i].name);
      line.Tab(kCategoryColumn) << categories[i].amount;
    }
    if (i < totalCount) {
      line.Tab(kTotalLabelEnd + 1 - static_cast<int>(totals[i].name.size()));
      line.Printable(totals[i].name);
      line.Tab(i + 1 == totalCount ? kTotalColumn : kAmountColumn) << totals[i].amount;
    }
    body.End();
  }
}

void TermsLine(Body& body, const store::InvoiceRecord& invoice, const common::SettingsTable& settings) {
  Line& line = body.Current();
  if (invoice.InvTerms >= 1 && invoice.InvTerms <= 10) {
    const std::string_view terms = Trimmed(settings[common::setting::TermsAndConditions(invoice.InvTerms)]);
    if (!terms.empty()) line.Printable(std::string("TERMS: ").append(terms));
  }
  if (invoice.InvPaidDate > store::kNoDate) line.Tab(50) << "PAID: " << common::DateText(invoice.InvPaidDate);
  body.End();
}

void CommentLines(Body& body, const store::InvoiceRecord& invoice, const common::SettingsTable& settings) {
  const bool centred = common::SettingIs(settings[common::setting::CenterCommentLines], "YES");
  for (const std::string& stored : invoice.InvComment) {
    const std::string_view comment = centred ? Trimmed(stored) : RightTrimmed(stored);
    Line& line = body.Current();
    if (centred && !comment.empty()) line.Tab(common::CentredOffset(79, static_cast<int>(comment.size())));
    line.Printable(comment);
    body.End();
  }
}

void FooterLines(Body& body, const common::SettingsTable& settings) {
  for (int k = 1; k <= 6; ++k) {
    const std::string_view footer = Trimmed(settings[common::setting::PageFooterLine(k)]);
    Line& line = body.Current();
    if (!footer.empty()) line.Tab(common::CentredOffset(79, static_cast<int>(footer.size())));
    line.Printable(footer);
    body.End();
  }
  body.Current().Printable(settings[common::setting::InvoiceLastLine]);
  body.End();
}

}  // namespace

common::HeadingStyle InvoiceHeadingStyle(const common::SettingsTable& settings) {
  using namespace common::setting;
  common::HeadingStyle style{.horizontalLineChar = settings[HorizontalLineChar],
                             .leftFillerChar = settings[LeftFillerChar],
                             .rightFillerChar = settings[RightFillerChar],
                             .doubleWideHeadings = settings[DoubleWideHeadings],
                             .useLetterhead = settings[UseLetterhead],
                             .invoiceStartLine = settings[InvoiceStartLine],
                             .headerLines = {}};
  for (int k = 1; k <= 6; ++k) style.headerLines[static_cast<size_t>(k - 1)] = settings[PageHeaderLine(k)];
  return style;
}

std::string InvoiceBodyText(const store::InvoiceRecord& invoice, const store::CustomerRecord* customer,
                            const common::SettingsTable& settings) {
  Body body(common::SettingChar(settings[common::setting::HorizontalLineChar], '-'));
  const store::CustomerRecord noCustomer = store::BlankCustomerRecord();
  const common::LabelLines label =
      store::CustomerLabelLines(customer != nullptr ? *customer : noCustomer, invoice.InvCustName, true);
  body.Lines(common::LabelText(label, common::AddressTabColumn(settings[common::setting::AddressTabPosition]), 0,
                               kLastColumn),
             6);
  InvoiceLines(body, invoice);
  ColumnNames(body);
  ItemLines(body, invoice);
  TotalLines(body, invoice, settings);
  body.Empty();
  TermsLine(body, invoice, settings);
  body.Empty();
  CommentLines(body, invoice, settings);
  body.EmptyLinesTo(kLinesAboveFooter);
  FooterLines(body, settings);
  std::string text = body.Take();
  text.push_back(common::kFormFeed);
  return text;
}

}  // namespace invoicing
