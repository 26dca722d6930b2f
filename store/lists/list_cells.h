// One row of a list as its cells, each already in the form the list is written in: texts of the
// record files (code page 437, padded with blanks) as UTF-8 without their trailing blanks, dates
// as YYYY-MM-DD (empty for no date), money as plain decimals with two places ("-1234.50"), whole
// numbers in decimal. The cells share one text that is reused from row to row, so a list takes no
// storage per row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store::lists {

class ListCells {
 public:
  void Clear();
  // A record text as stored: trailing blanks dropped, each byte as the glyph the PC shows for it.
  ListCells& Text(std::string_view cp437);
  // A text that is ASCII already (a label word, a telephone text).
  ListCells& Plain(std::string_view ascii);
  ListCells& Number(int64_t value);
  ListCells& Money(int64_t cents);
  ListCells& Date(int32_t key);
  ListCells& Empty() { return Plain({}); }

  size_t Size() const { return ends_.size(); }
  std::string_view operator[](size_t cell) const;

 private:
  void EndCell() { ends_.push_back(text_.size()); }
  std::string text_;
  std::vector<size_t> ends_;
};

// Code page 437 bytes as UTF-8, each byte by its screen glyph.
void AppendCp437(std::string& out, std::string_view cp437);

}  // namespace store::lists
