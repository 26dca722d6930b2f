// The texts the printed reports build from record fields: amounts from integer cents through a
// numeric picture, counts in the printer's numeric form, page numbers, texts aligned in a column,
// and record texts made safe to send to the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/formats.h"
#include "store/records/field_text.h"

namespace reports {

// cents as money units written with a numeric picture ("#######.##", "###,###,###.##",
// "$$##,###,###.##", ...), exactly as FormatNumber lays a value out, but worked out from the
// integer: every cent of any 64-bit total shows, and what does not fit the picture is "%" and the
// whole amount.
std::string MoneyText(std::string_view picture, int64_t cents);
// The same with a picture read once (its text must outlive it), for an amount printed on every line.
std::string MoneyText(const common::NumericPicture& picture, int64_t cents);
// The same text held in place, for an amount shown or printed for every record of a report.
class MoneyChars {
 public:
  MoneyChars(const common::NumericPicture& picture, int64_t cents);
  MoneyChars(const MoneyChars&) = delete;
  MoneyChars& operator=(const MoneyChars&) = delete;
  std::string_view View() const { return longer_.empty() ? std::string_view(begin_, size_) : longer_; }

 private:
  char chars_[64];
  const char* begin_ = chars_;
  size_t size_ = 0;
  std::string longer_;  // a text that does not fit the room above
};

// A number as the printer writes one: the sign place (a blank when not negative), the digits and
// one blank. 101 is " 101 ", -5 is "-5 ".
std::string NumericForm(int64_t value);

// A page text: the word followed by the page number with its sign place ("Page:" and 2 give
// "Page: 2").
std::string PageText(std::string_view word, int64_t page);

// text right-aligned in width characters; a longer text keeps its first width characters.
std::string RightAligned(std::string_view text, size_t width);

// text without its leading and trailing blanks, as a view into it.
inline std::string_view TrimmedView(std::string_view text) { return store::field_text::Trimmed(text); }

// A record text as it goes to the printer: the record files may come from another program, and a
// byte below 32 in a name or an address would reach the printer as a code that changes its mode
// (condensed print, a form feed, Esc sequences). Each such byte is printed as a blank.
std::string PrintableText(std::string_view text);

}  // namespace reports
