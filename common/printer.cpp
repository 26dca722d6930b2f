#include "common/printer.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace common {

void PrintedColumn::Advance(std::string_view text) {
  for (char c : text) {
    if (afterEsc) {
      afterEsc = false;
      continue;
    }
    switch (c) {
      case '\r':
      case '\n':
        column = 0;
        break;
      case '\x1B':
        afterEsc = true;
        break;
      case kFormFeed:
      case kDoubleWide:
      case kCondensed:
      case kCancelCondensed:
        break;
      default:
        ++column;
    }
  }
}

namespace {

constexpr size_t kHeldBytes = 16384;

struct HeldOutput {
  bool holding = false;
  std::string bytes;
  uint32_t since = 0;  // the clock tick at which the first of the held bytes was printed
  bool refused = false;  // held bytes were not taken since the last printer check
};

HeldOutput& Held() {
  static HeldOutput held;
  return held;
}

// The column of the printed line; a program prints one report at a time.
PrintedColumn& Line() {
  static PrintedColumn state;
  return state;
}

void Track(std::string_view text) {
  auto& line = Line();
  if (text.empty()) return;
  if (line.afterEsc) {
    line.afterEsc = false;
    text.remove_prefix(1);
  }
  // The column is decided by what follows the text's last line end, which only the byte of an Esc
  // sequence can hide: a report's text of many lines is counted from there.
  const size_t end = text.find_last_of("\r\n");
  if (end != std::string_view::npos && (end == 0 || text[end - 1] != '\x1B')) {
    line.column = 0;
    text.remove_prefix(end + 1);
  }
  line.Advance(text);
}

}  // namespace

bool LPrint(std::string_view text) {
  if (text.empty()) return true;
  Track(text);
  HeldOutput& held = Held();
  if (!held.holding) return platform::Current().PrinterWrite(text);
  if (held.bytes.empty()) held.since = platform::Current().Ticks();
  held.bytes.append(text);
  if (held.bytes.size() >= kHeldBytes) return SendHeldOutput();
  return true;
}

bool HoldPrinterOutput(bool hold) {
  const bool delivered = hold || SendHeldOutput();
  Held().holding = hold;
  return delivered;
}

bool SendHeldOutput() {
  HeldOutput& held = Held();
  if (held.bytes.empty()) return true;
  const bool delivered = platform::Current().PrinterWrite(held.bytes);
  held.bytes.clear();
  if (!delivered) held.refused = true;
  return delivered;
}

bool SendHeldOutputIfDue() {
  HeldOutput& held = Held();
  const bool due = !held.bytes.empty() && platform::Current().Ticks() - held.since >= 1;
  const bool delivered = !due || SendHeldOutput();
  const bool refusedBefore = std::exchange(held.refused, false);
  return delivered && !refusedBefore;
}

void ResetPrinterState() {
  Held() = HeldOutput{};
  Line() = PrintedColumn{};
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

bool EndPrintJob() {
  const bool delivered = SendHeldOutput();
  Line() = PrintedColumn{};
  platform::Current().PrinterEndJob();
  return delivered;
}

bool PrintJobTitle(std::string_view title) {
  const bool delivered = SendHeldOutput();
  platform::Current().PrinterJobTitle(title);
  return delivered;
}

bool PrintJobTitleDated(std::string_view title) {
  const platform::DateTime today = platform::Current().Now();
  char date[16];
  std::snprintf(date, sizeof date, " %04d-%02d-%02d", today.year % 10000, today.month % 100, today.day % 100);
  return PrintJobTitle(std::string(title) + date);
}

bool PrintDocument(std::string_view name) {
  const bool delivered = SendHeldOutput();
  platform::Current().PrinterDocument(name);
  return delivered;
}

}  // namespace common
