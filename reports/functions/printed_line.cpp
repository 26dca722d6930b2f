#include "reports/functions/printed_line.h"

#include <algorithm>

#include "common/printer.h"

namespace reports {

namespace {

// The storage of the last line printed, which the next line takes over: a report prints thousands
// of lines, and none of them needs storage of its own.
std::string& SpareText() {
  static std::string spare;
  return spare;
}

}  // namespace

PrintedLine::PrintedLine() : column_(common::LColumn()) {
  text_.swap(SpareText());
  text_.clear();
  text_.reserve(160);
}

PrintedLine::~PrintedLine() {
  if (text_.capacity() > SpareText().capacity()) text_.swap(SpareText());
}

PrintedLine& PrintedLine::operator<<(std::string_view text) {
  text_.append(text);
  Track(text);
  return *this;
}

PrintedLine& PrintedLine::Printable(std::string_view text) {
  if (text.empty()) return *this;
  const size_t from = text_.size();
  text_.append(text);
  for (size_t i = from; i < text_.size(); ++i) {
    if (static_cast<unsigned char>(text_[i]) < 32) text_[i] = ' ';
  }
  // Every byte is printable now and takes a column, but for one that ends an Esc sequence.
  size_t columns = text.size();
  if (afterEsc_) {
    afterEsc_ = false;
    --columns;
  }
  column_ += static_cast<int>(columns);
  return *this;
}

PrintedLine& PrintedLine::Repeat(char c, size_t count) {
  text_.append(count, c);
  Track(std::string_view(text_).substr(text_.size() - count));
  return *this;
}

void PrintedLine::Track(std::string_view text) {
  // Most texts hold no code at all (every code is a byte below 32), and each of their bytes takes a
  // column.
  if (!afterEsc_ && std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
    column_ += static_cast<int>(text.size());
    return;
  }
  for (char c : text) {
    if (afterEsc_) {
      afterEsc_ = false;
      continue;
    }
    switch (c) {
      case '\r':
      case '\n':
        column_ = 0;
        break;
      case '\x1B':
        afterEsc_ = true;
        break;
      case common::kFormFeed:
      case common::kDoubleWide:
      case common::kCondensed:
      case common::kCancelCondensed:
        break;
      default:
        ++column_;
    }
  }
}

PrintedLine& PrintedLine::Tab(int col) {
  const int blanks = col - 1 - column_;
  if (blanks > 0) {
    text_.append(static_cast<size_t>(blanks), ' ');
    column_ += blanks;
  }
  return *this;
}

void PrintedLine::Print() {
  common::LPrint(text_);
  text_.clear();
}

void PrintedLine::End() {
  text_.append(common::kLineEnd);
  common::LPrint(text_);
  text_.clear();
  column_ = 0;
  afterEsc_ = false;
}

}  // namespace reports
