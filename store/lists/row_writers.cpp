/*
 * Writes list rows as CSV or as an aligned text table. Both writers collect rows in a buffer, pass
 * it to the stream when it has grown large, and remember any failure in good_. Flush must be
 * called at the end, or the last rows stay in the buffer. The text table also needs Header first,
 * since that sets the column widths.
 */
#include "store/lists/row_writers.h"

#include <algorithm>

#include "store/csv/csv.h"

namespace store::lists {
namespace {

// 65536 bytes, tested after whole rows, so the buffer can run somewhat past it.
constexpr size_t kHandOver = 1 << 16;

// The characters of a UTF-8 text: every byte but the continuation bytes.
size_t Characters(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool HandOver(std::ostream& out, std::string& buffer) {
  if (!buffer.empty()) out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  // Emptied even when the write failed, so a broken stream does not make the buffer grow.
  buffer.clear();
  return static_cast<bool>(out);
}

}  // namespace

void CsvRowWriter::EndRow() {
  buffer_ += "\r\n";
  // HandOver stands on the left so that it still runs, and empties the buffer, after an earlier
  // failure.
  if (buffer_.size() >= kHandOver) good_ = HandOver(out_, buffer_) && good_;
}

void CsvRowWriter::Header(std::span<const ListColumn> columns) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) buffer_ += ',';
    AppendCsvField(buffer_, columns[i].name);
  }
  EndRow();
}

void CsvRowWriter::Row(const ListCells& cells) {
  for (size_t i = 0; i < cells.Size(); ++i) {
    if (i > 0) buffer_ += ',';
    AppendCsvField(buffer_, cells[i]);
  }
  EndRow();
}

bool CsvRowWriter::Flush() {
  good_ = HandOver(out_, buffer_) && good_;
  out_.flush();
  return good_ = good_ && static_cast<bool>(out_);
}

void TextTableWriter::Cell(size_t column, std::string_view text) {
  if (column > 0) buffer_.append("  ");
  // The width is a minimum: longer text is not cut and pushes the rest of its row to the right. A
  // cell beyond the columns gets no padding.
  const size_t width = column < columns_.size() ? columns_[column].width : 0;
  const size_t shown = Characters(text);
  const size_t padding = shown < width ? width - shown : 0;
  const bool right = column < columns_.size() && columns_[column].number;
  if (right) buffer_.append(padding, ' ');
  buffer_.append(text);
  if (!right) buffer_.append(padding, ' ');
}

// Trimming stops at the line end of the row before, so only the current row loses its trailing
// blanks.
void TextTableWriter::EndRow() {
  while (!buffer_.empty() && buffer_.back() == ' ') buffer_.pop_back();
  buffer_ += '\n';
  if (buffer_.size() >= kHandOver) good_ = HandOver(out_, buffer_) && good_;
}

void TextTableWriter::Rule() {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) buffer_.append("  ");
    buffer_.append(columns_[i].width, '-');
  }
  EndRow();
}

void TextTableWriter::Header(std::span<const ListColumn> columns) {
  // Each column as wide as its values or its name, whichever is wider.
  columns_.assign(columns.begin(), columns.end());
  // InvCat11Total has 13 characters and widens its column from 12 to 13.
  for (ListColumn& column : columns_) column.width = std::max(column.width, Characters(column.name));
  for (size_t i = 0; i < columns_.size(); ++i) Cell(i, columns_[i].name);
  EndRow();
  Rule();
}

void TextTableWriter::Row(const ListCells& cells) {
  for (size_t i = 0; i < cells.Size(); ++i) Cell(i, cells[i]);
  EndRow();
}

void TextTableWriter::Totals(const ListCells& cells) {
  Rule();
  Row(cells);
}

bool TextTableWriter::Flush() {
  good_ = HandOver(out_, buffer_) && good_;
  // The stream is tested again afterwards, because flushing can fail where the write did not.
  out_.flush();
  return good_ = good_ && static_cast<bool>(out_);
}

}  // namespace store::lists
