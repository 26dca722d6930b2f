#include "reports/functions/printed_line.h"

#include "common/printer.h"

namespace reports {

PrintedLine::PrintedLine() : column_(common::LColumn()) { text_.reserve(160); }

PrintedLine& PrintedLine::operator<<(std::string_view text) {
  text_.append(text);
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
  return *this;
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
