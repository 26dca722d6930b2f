// The ordinary console output: colours, clearing the screen, the cursor, and text at the cursor.
#include <algorithm>

#include "common/console.h"
#include "common/console_state.h"
#include "common/dialogue.h"
#include "platform/keys.h"

namespace common {
namespace detail {

// Ordinary output keeps its colours in Console() and its cursor in the platform's CursorState().
// PrintText sends each character through PrintAt at the cursor, then steps the cursor or calls
// NewLine, which scrolls on the last row; InputLine echoes keys along the same path. Colours are
// read at the time of writing, so SetColors changes only later output and blanks.
int CurrentAttr() { return MakeAttr(Console().fg, Console().bg); }

}  // namespace detail

using detail::Console;
using detail::CurrentAttr;

void SetColors(int fg, int bg) {
  // Bit 4 is kept because MakeAttr turns it into the blink bit: fg 20 on bg 1 gives 16 + 128 + 4 =
  // 148.
  Console().fg = fg & 31;
  Console().bg = bg & 7;
}

void SetBorder(int colour) { platform::Current().border = colour & 15; }

void ClearScreen() {
  auto& page = platform::Current().Video();
  auto attr = static_cast<uint8_t>(CurrentAttr());
  for (int i = 0; i < platform::kPageBytes; i += 2) {
    page[i] = ' ';
    page[i + 1] = attr;
  }
  Locate(1, 1);
}

void Locate(int row, int col) {
  auto& cursor = platform::Current().CursorState();
  // Out-of-range positions are pulled to the nearest edge, so Locate(0, 90) lands on row 1, column
  // 80.
  cursor.row = std::clamp(row, 1, platform::kRows);
  cursor.col = std::clamp(col, 1, platform::kColumns);
}

void ShowCursor(bool visible) { platform::Current().CursorState().visible = visible; }

void CursorShape(int startLine, int endLine) {
  auto& cursor = platform::Current().CursorState();
  cursor.startLine = startLine;
  cursor.endLine = endLine;
}

int CursorRow() { return platform::Current().CursorState().row; }
int CursorCol() { return platform::Current().CursorState().col; }

namespace {

void ScrollUp() {
  auto& page = platform::Current().Video();
  constexpr int kRowBytes = platform::kColumns * 2;
  // The ranges overlap; a forward copy works because the destination starts before the source.
  std::copy(page.begin() + kRowBytes, page.end(), page.begin());
  auto attr = static_cast<uint8_t>(CurrentAttr());
  for (int i = platform::kPageBytes - kRowBytes; i < platform::kPageBytes; i += 2) {
    page[i] = ' ';
    page[i + 1] = attr;
  }
}

void NewLine() {
  auto& cursor = platform::Current().CursorState();
  cursor.col = 1;
  if (cursor.row == platform::kRows) {
    ScrollUp();
  } else {
    ++cursor.row;
  }
}

}  // namespace

void PrintText(std::string_view text) {
  auto& cursor = platform::Current().CursorState();
  for (char c : text) {
    if (c == '\n') {
      NewLine();
      continue;
    }
    if (c == '\r') {
      cursor.col = 1;
      continue;
    }
    char cell[1] = {c};
    PrintAt(std::string_view(cell, 1), cursor.row, cursor.col, CurrentAttr());
    // The wrap comes right after the last column is filled, so PrintLine of 80 characters from
    // column 1 also leaves an empty row below.
    if (cursor.col == platform::kColumns) {
      NewLine();
    } else {
      ++cursor.col;
    }
  }
}

void PrintLine(std::string_view text) {
  PrintText(text);
  NewLine();
}

std::string InputLine(size_t maxLength) {
  std::string line;
  ShowCursor(true);
  while (true) {
    platform::KeyPress key = WaitKeyPress();
    if (key.ascii == 13) break;
    if (key.ascii == 8 || key.ascii == 127) {
      // With nothing typed, Backspace is ignored, which protects a prompt left of the input.
      if (line.empty()) continue;
      line.pop_back();
      auto& cursor = platform::Current().CursorState();
      if (cursor.col > 1) --cursor.col;
      PrintAt(" ", cursor.row, cursor.col, CurrentAttr());
      continue;
    }
    if (key.ascii < 32 || line.size() >= maxLength) continue;
    line += static_cast<char>(key.ascii);
    PrintText(std::string_view(&line.back(), 1));
  }
  NewLine();
  return line;
}

}  // namespace common
