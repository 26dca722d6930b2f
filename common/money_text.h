// Money as the printed reports and invoices show it: an amount of integer cents through a numeric
// picture, worked out from the integer so that every cent of any total shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/formats.h"

namespace common {

// cents as money units written with a numeric picture ("#######.##", "###,###,###.##",
// "$$##,###,###.##", ...), exactly as FormatNumber lays a value out, but worked out from the
// integer: every cent of any 64-bit total shows, and what does not fit the picture is "%" and the
// whole amount.
std::string MoneyText(std::string_view picture, int64_t cents);
// The same with a picture read once (its text must outlive it), for an amount printed on every line.
std::string MoneyText(const NumericPicture& picture, int64_t cents);
// The same text held in place, for an amount shown or printed for every record of a report.
class MoneyChars {
 public:
  MoneyChars(const NumericPicture& picture, int64_t cents);
  MoneyChars(const MoneyChars&) = delete;
  MoneyChars& operator=(const MoneyChars&) = delete;
  std::string_view View() const { return longer_.empty() ? std::string_view(begin_, size_) : longer_; }

 private:
  char chars_[64];
  const char* begin_ = chars_;
  size_t size_ = 0;
  std::string longer_;  // a text that does not fit the room above
};

}  // namespace common
