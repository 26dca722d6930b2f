#include "reports/functions/mailing_label.h"

#include <cstddef>
#include <cstdint>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/invoice_screen.h"
#include "store/records/field_text.h"
#include "store/records/record_files.h"

namespace reports {
namespace {

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// What the trimming of a label's texts takes for a blank: on the printed label also the bytes
// below 32, which are printed as blanks.
bool Blank(char c, bool printed) { return c == ' ' || (printed && static_cast<unsigned char>(c) < 32); }

// The padding blanks at the end go eight at a time (store::field_text::RightTrimmed) before the
// other bytes taken for blanks are looked at one by one.
std::string_view RightTrimmed(std::string_view text, bool printed) {
  text = store::field_text::RightTrimmed(text);
  while (!text.empty() && Blank(text.back(), printed)) text.remove_suffix(1);
  return text;
}

std::string_view Trimmed(std::string_view text, bool printed) {
  text = RightTrimmed(text, printed);
  while (!text.empty() && Blank(text.front(), printed)) text.remove_prefix(1);
  return text;
}

// One line of a label as the pieces it is made of, which stay in the customer record (or the
// invoice) they come from: a label is put together without a text of its own per line.
struct LabelLine {
  std::array<std::string_view, 5> pieces{};
  size_t count = 0;

  void Add(std::string_view piece) { pieces[count++] = piece; }
};

std::array<LabelLine, 5> LabelPieces(const store::CustomerRecord& customer, std::string_view invoiceName,
                                     bool printed) {
  auto trim = [printed](std::string_view text) { return Trimmed(text, printed); };
  auto rightTrim = [printed](std::string_view text) { return RightTrimmed(text, printed); };
  std::array<LabelLine, 5> lines;
  const std::string_view first = trim(customer.CustFirstName);
  const std::string_view last = trim(customer.CustLastName);
  if (first.empty() && last.empty()) {
    lines[0].Add(trim(invoiceName));
    lines[1].Add("Address NOT In Customer File");
    return lines;
  }
  if (!first.empty()) {
    lines[0].Add(first);
    lines[0].Add(" ");
  }
  lines[0].Add(last);

  size_t line = 1;
  // No first address line: the lines after it move up one place.
  const std::string_view address1 = rightTrim(customer.CustAddress1);
  if (!address1.empty()) lines[line++].Add(address1);
  lines[line++].Add(rightTrim(customer.CustAddress2));
  LabelLine& city = lines[line++];
  const std::string_view state = trim(customer.CustState);
  city.Add(trim(customer.CustCity));
  if (state.empty()) {
    city.Add(" ");
  } else {
    city.Add(", ");
    city.Add(state);
    city.Add(" ");
  }
  city.Add(trim(customer.CustZip));
  lines[line].Add(trim(customer.CustAddress3));
  return lines;
}

// The label column of the setting AddressTabPosition, read again only when the setting changes.
int LabelColumn() {
  static std::string setting;
  static int column = common::AddressTabColumn(setting);
  if (setting != control::AddressTabPosition) {
    setting = control::AddressTabPosition;
    column = common::AddressTabColumn(setting);
  }
  return column;
}

// The printed label: each line from the label column, the record's bytes below 32 as blanks (the
// record files may come from another program, and such a byte would reach the printer as a code
// that changes its mode), then the control line. The text is built in one buffer that is kept from
// label to label.
const std::string& LabelText(const std::array<LabelLine, 5>& lines, int column, int startColumn) {
  static std::string text;
  text.clear();
  const size_t indent = column > 1 ? static_cast<size_t>(column - 1) : 0;
  // The first line goes on from where the printed line stands; the others start a line.
  if (static_cast<int>(indent) > startColumn) text.append(indent - static_cast<size_t>(startColumn), ' ');
  bool first = true;
  for (const LabelLine& line : lines) {
    if (!first) text.append(indent, ' ');
    first = false;
    const size_t from = text.size();
    for (size_t i = 0; i < line.count; ++i) text.append(line.pieces[i]);
    for (size_t i = from; i < text.size(); ++i) {
      if (static_cast<unsigned char>(text[i]) < 32) text[i] = ' ';
    }
    text.append(common::kLineEnd);
  }
  text.append(indent, ' ');
  text.append(common::kTenPitch);
  text.push_back(common::kCancelCondensed);
  text.append(common::kLineEnd);
  return text;
}

}  // namespace

std::array<std::string, 5> LabelLines(const store::CustomerRecord& customer, std::string_view invoiceName) {
  std::array<std::string, 5> texts;
  const std::array<LabelLine, 5> lines = LabelPieces(customer, invoiceName, false);
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t k = 0; k < lines[i].count; ++k) texts[i].append(lines[i].pieces[k]);
  }
  return texts;
}

bool PrintLabel() {
  common::WaitPrinter();
  if (Abandoned()) return true;
  const std::array<LabelLine, 5> lines = LabelPieces(store::CustomerBuffer, store::InvoiceBuffer.InvCustName, true);
  common::WaitPrinter();
  if (Abandoned()) return true;
  common::LPrint(LabelText(lines, LabelColumn(), common::LColumn()));
  return false;
}

bool PrintInvoiceCustomerLabel() {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  ShowCustomerPanel();
  common::StatusBox(" PRINTING MAILING LABEL ");
  const bool abandoned = PrintLabel();
  common::EndPrintJob();
  store::NumberKey.assign(store::kNumberKeyLength, '\0');
  store::CustomerRecNo = 0;
  return abandoned;
}

}  // namespace reports
