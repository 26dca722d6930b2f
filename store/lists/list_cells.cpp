#include "store/lists/list_cells.h"

#include <charconv>

#include "common/formats.h"
#include "platform/cp437.h"
#include "store/csv/csv_fields.h"
#include "store/records/field_text.h"

namespace store::lists {

void AppendMoney(std::string& out, int64_t cents) {
  // The magnitude in unsigned arithmetic, so that the lowest int64 has one too.
  uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  if (cents < 0) out += '-';
  char digits[24];
  const char* end = std::to_chars(digits, std::end(digits), magnitude / 100).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
  out += '.';
  out += static_cast<char>('0' + magnitude % 100 / 10);
  out += static_cast<char>('0' + magnitude % 10);
}

void AppendCp437(std::string& out, std::string_view cp437) {
  for (char c : cp437) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte >= 32 && byte < 127) {
      out += c;  // the printable ASCII bytes are their own glyphs
    } else {
      platform::AppendUtf8(out, platform::Cp437ToUnicode(byte));
    }
  }
}

void ListCells::Clear() {
  text_.clear();
  ends_.clear();
}

ListCells& ListCells::Text(std::string_view cp437) {
  AppendCp437(text_, field_text::RightTrimmed(cp437));
  EndCell();
  return *this;
}

ListCells& ListCells::Plain(std::string_view ascii) {
  text_.append(ascii);
  EndCell();
  return *this;
}

ListCells& ListCells::Number(int64_t value) {
  text_.append(field_text::Decimal(value).View());
  EndCell();
  return *this;
}

ListCells& ListCells::Money(int64_t cents) {
  AppendMoney(text_, cents);
  EndCell();
  return *this;
}

ListCells& ListCells::Date(int32_t key) {
  const int year = key / 10000, month = key / 100 % 100, day = key % 100;
  int checkedYear = year, bad = 0;
  if (key > common::kNoDateKey && key <= 99991231) common::CheckDate(month, day, checkedYear, bad);
  if (key <= common::kNoDateKey || key > 99991231 || bad != 0) {
    text_.append(csv_fields::WriteDate(key));  // no date, or what the record holds instead of one
  } else {
    // YYYY-MM-DD, as csv_fields::WriteDate writes it, without a text of its own.
    const char digits[10] = {static_cast<char>('0' + year / 1000),      static_cast<char>('0' + year / 100 % 10),
                             static_cast<char>('0' + year / 10 % 10),   static_cast<char>('0' + year % 10),
                             '-',
                             static_cast<char>('0' + month / 10),       static_cast<char>('0' + month % 10),
                             '-',
                             static_cast<char>('0' + day / 10),         static_cast<char>('0' + day % 10)};
    text_.append(digits, sizeof digits);
  }
  EndCell();
  return *this;
}

std::string_view ListCells::operator[](size_t cell) const {
  const size_t begin = cell == 0 ? 0 : ends_[cell - 1];
  return std::string_view(text_).substr(begin, ends_[cell] - begin);
}

}  // namespace store::lists
