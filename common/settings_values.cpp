// Settings values as the programs use them: flags without trailing blanks, and counts, columns and
// characters kept in their ranges whatever the file holds.
#include <algorithm>
#include <cmath>

#include "common/console.h"
#include "common/settings.h"

namespace common {
namespace {

int NumberIn(std::string_view value, int low, int high) {
  double number = std::round(Value(value));
  if (!(number >= low)) return low;  // also a value that is not a number
  if (number > high) return high;
  return static_cast<int>(number);
}

}  // namespace

bool SettingIs(std::string_view value, std::string_view flag) { return RightTrim(value) == flag; }

std::string KnownDateFormat(std::string_view value) {
  std::string format = RightTrim(value);
  if (format == "MM/DD/YY" || format == "DD/MM/YY" || format == "YY/MM/DD") return format;
  return "MM/DD/YY";
}

int InvoiceStartLineCount(std::string_view value) { return NumberIn(value, 0, 15); }

int AddressTabColumn(std::string_view value) { return NumberIn(value, 1, 45); }

int InvoiceCopiesCount(std::string_view value) { return NumberIn(value, 1, 9); }

char SettingChar(std::string_view value, char fallback) { return value.empty() ? fallback : value[0]; }

}  // namespace common
