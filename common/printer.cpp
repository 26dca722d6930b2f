#include "common/printer.h"

#include "platform/platform.h"

namespace common {
namespace {

// Column state of the printed line; a program prints one report at a time.
struct LineState {
  int column = 0;
  bool afterEsc = false;
};

LineState& Line() {
  static LineState state;
  return state;
}

void Track(std::string_view text) {
  auto& line = Line();
  for (char c : text) {
    if (line.afterEsc) {
      line.afterEsc = false;
      continue;
    }
    switch (c) {
      case '\r':
      case '\n':
        line.column = 0;
        break;
      case '\x1B':
        line.afterEsc = true;
        break;
      case kFormFeed:
      case kDoubleWide:
      case kCondensed:
      case kCancelCondensed:
        break;
      default:
        ++line.column;
    }
  }
}

}  // namespace

bool LPrint(std::string_view text) {
  if (text.empty()) return true;
  Track(text);
  return platform::Current().PrinterWrite(text);
}

bool LPrintLine(std::string_view text) {
  bool ok = LPrint(text);
  return LPrint(kLineEnd) && ok;
}

bool LTab(int col) {
  int blanks = col - 1 - Line().column;
  if (blanks <= 0) return true;
  return LPrint(std::string(static_cast<size_t>(blanks), ' '));
}

int LColumn() { return Line().column; }

void EndPrintJob() {
  Line() = LineState{};
  platform::Current().PrinterEndJob();
}

}  // namespace common
