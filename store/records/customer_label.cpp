#include "store/records/customer_label.h"

#include "store/records/field_text.h"

namespace store {
namespace {

// What the trimming of a label's texts takes for a blank: on the printed label also the bytes
// below 32, which are printed as blanks.
bool Blank(char c, bool printed) { return c == ' ' || (printed && static_cast<unsigned char>(c) < 32); }

// The padding blanks at the end go eight at a time (field_text::RightTrimmed) before the other
// bytes taken for blanks are looked at one by one.
std::string_view RightTrimmed(std::string_view text, bool printed) {
  text = field_text::RightTrimmed(text);
  while (!text.empty() && Blank(text.back(), printed)) text.remove_suffix(1);
  return text;
}

std::string_view Trimmed(std::string_view text, bool printed) {
  text = RightTrimmed(text, printed);
  while (!text.empty() && Blank(text.front(), printed)) text.remove_prefix(1);
  return text;
}

}  // namespace

common::LabelLines CustomerLabelLines(const CustomerRecord& customer, std::string_view invoiceName, bool printed) {
  auto trim = [printed](std::string_view text) { return Trimmed(text, printed); };
  auto rightTrim = [printed](std::string_view text) { return RightTrimmed(text, printed); };
  common::LabelLines lines;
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
  common::LabelLine& city = lines[line++];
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

}  // namespace store
