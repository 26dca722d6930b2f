/*
 * Builds a row by appending every cell to one shared text and noting where each cell ends; reading
 * a cell cuts the text between two such ends. The views handed out point into that text, so they
 * hold only until the row is cleared or added to.
 */
#include "store/lists/list_cells.h"


#include "platform/cp437.h"
#include "store/csv/csv_fields.h"
#include "store/records/field_text.h"

namespace store::lists {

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
  csv_fields::AppendMoney(text_, cents);
  EndCell();
  return *this;
}

ListCells& ListCells::Date(int32_t key) {
  csv_fields::AppendDate(text_, key);
  EndCell();
  return *this;
}

std::string_view ListCells::operator[](size_t cell) const {
  // Cells "AB", "" and "C" make the text "ABC" with ends 2, 2, 3, so cell 1 is empty. The index
  // must be below Size().
  const size_t begin = cell == 0 ? 0 : ends_[cell - 1];
  return std::string_view(text_).substr(begin, ends_[cell] - begin);
}

}  // namespace store::lists
