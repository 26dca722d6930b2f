/*
 * Adds text, runs and tab blanks to a line through Grow, then moves at_ over the same bytes so Tab
 * can compute its blanks. Print and End pass the result to LPrint, which keeps its own column. The
 * two columns agree only if nothing else prints in between.
 */
#include "common/printed_line.h"

#include <cstring>

#include "common/printer.h"

namespace common {

PrintedLine::PrintedLine() : at_{.column = LColumn()} {}

char* PrintedLine::GrowLonger(size_t count) {
  if (!longer_) {
    text_.assign(room_.data(), size_);
    longer_ = true;
  }
  // With 1000 characters held and 100 more wanted, text_ becomes 1100 long and the caller writes
  // from offset 1000. The pointer holds only until the next growth.
  text_.resize(text_.size() + count);
  return text_.data() + text_.size() - count;
}

void PrintedLine::Clear() {
  size_ = 0;
  longer_ = false;
  text_.clear();
}

PrintedLine& PrintedLine::Printable(std::string_view text) {
  if (text.empty()) return *this;
  char* at = Grow(text.size());
  for (char c : text) *at++ = static_cast<unsigned char>(c) < 32 ? ' ' : c;
  // Every byte is printable now and takes a column, but for one that ends an Esc sequence.
  size_t columns = text.size();
  if (at_.afterEsc) {
    at_.afterEsc = false;
    --columns;
  }
  at_.column += static_cast<int>(columns);
  return *this;
}

PrintedLine& PrintedLine::Repeat(char c, size_t count) {
  if (count == 0) return *this;
  char* at = Grow(count);
  std::memset(at, c, count);
  if (static_cast<unsigned char>(c) < 32 || at_.afterEsc) {
    at_.Advance(std::string_view(at, count));
  } else {
    at_.column += static_cast<int>(count);  // a rule of printable characters, each taking a column
  }
  return *this;
}

PrintedLine& PrintedLine::Tab(int col) {
  // From column 4, Tab(10) adds 5 blanks, so the next character lands in column 10.
  const int blanks = col - 1 - at_.column;
  if (blanks > 0) {
    std::memset(Grow(static_cast<size_t>(blanks)), ' ', static_cast<size_t>(blanks));
    at_.column += blanks;
  }
  return *this;
}

void PrintedLine::Print() {
  LPrint(Text());
  // Leaves at_ alone, so later tabs still count what was sent.
  Clear();
}

void PrintedLine::End() {
  *this << kLineEnd;
  Print();
  at_ = {};
}

}  // namespace common
