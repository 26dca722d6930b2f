// The two forms a list is written in: CSV (RFC 4180: fields separated by commas, a field that holds
// a comma, a double quote or a line end in double quotes with each double quote doubled, rows
// ended by CR LF; UTF-8) for a spreadsheet, and an aligned text table for a terminal (each column
// as wide as its widest possible value or its name, numbers right-aligned, a rule under the names
// and above the totals).
//
// Both write as the rows come, through a buffer of their own handed to the stream in large pieces:
// what a list takes in memory does not grow with its rows.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/lists/list_cells.h"

namespace store::lists {

struct ListColumn {
  std::string_view name;
  size_t width;  // characters of the widest value the column can hold
  bool number;   // right-aligned in the text table
};

class RowWriter {
 public:
  virtual ~RowWriter() = default;
  virtual void Header(std::span<const ListColumn> columns) = 0;
  virtual void Row(const ListCells& cells) = 0;
  // The totals row, the last one of a list that has one.
  virtual void Totals(const ListCells& cells) = 0;
  // Hands what is buffered to the stream; false when the stream has failed.
  virtual bool Flush() = 0;
  // False once a hand-over to the stream has failed: the rest of the list would be lost too.
  bool Good() const { return good_; }

 protected:
  bool good_ = true;
};

class CsvRowWriter : public RowWriter {
 public:
  explicit CsvRowWriter(std::ostream& out) : out_(out) {}
  ~CsvRowWriter() override { Flush(); }
  void Header(std::span<const ListColumn> columns) override;
  void Row(const ListCells& cells) override;
  void Totals(const ListCells& cells) override { Row(cells); }
  bool Flush() override;

 private:
  void EndRow();
  std::ostream& out_;
  std::string buffer_;
};

class TextTableWriter : public RowWriter {
 public:
  explicit TextTableWriter(std::ostream& out) : out_(out) {}
  ~TextTableWriter() override { Flush(); }
  void Header(std::span<const ListColumn> columns) override;
  void Row(const ListCells& cells) override;
  void Totals(const ListCells& cells) override;
  bool Flush() override;

 private:
  void Cell(size_t column, std::string_view text);
  void Rule();
  void EndRow();
  std::ostream& out_;
  std::string buffer_;
  std::vector<ListColumn> columns_;  // their widths widened to their names
};

}  // namespace store::lists
