// Boxes, prompts, the yes/no box, the menu-key reader, the printer-ready wait and the beeps.
#include "common/dialogue.h"

#include <array>
#include <string>

#include "common/console.h"
#include "common/console_state.h"
#include "common/program_state.h"
#include "platform/keys.h"
#include "common/key_codes.h"

namespace common {
namespace {

// Code page 437 double-line frame characters.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';

// The column that centres a text of length on the 80-column screen (column 1 for a text too long).
int CentreColumn(size_t length) {
  return std::max(CentredOffset(platform::kColumns, static_cast<int>(length)), 1);
}

std::string Repeat(char c, int count) { return std::string(static_cast<size_t>(std::max(count, 0)), c); }

void Play(std::initializer_list<platform::Note> notes) {
  platform::Current().Sound(std::span<const platform::Note>(notes.begin(), notes.size()));
}

}  // namespace

void DrawBox(int top, int left, int bottom, int right, int frameAttr, int innerAttr) {
  const int inner = right - left - 2;
  // Each frame row is written as one text would be: a row that starts before the page is dropped.
  auto frameRow = [&](int row, char first, char fill, char last) {
    if ((row - 1) * platform::kBiosColumns + left - 1 < 0) return;
    PrintAt(std::string_view(&first, 1), row, left, frameAttr);
    RepeatAt(fill, inner, row, left + 1, frameAttr);
    PrintAt(std::string_view(&last, 1), row, left + 1 + std::max(inner, 0), frameAttr);
  };
  frameRow(top, kTopLeft, kHorizontal, kTopRight);
  for (int row = top + 1; row <= bottom - 1; ++row) frameRow(row, kVertical, ' ', kVertical);
  frameRow(bottom, kBottomLeft, kHorizontal, kBottomRight);
  for (int row = top + 1; row <= bottom - 1; ++row) RepeatAt(' ', right - left - 4, row, left + 2, innerAttr);
}

void ShowPrompt(std::string_view text, int row, int col, int attr, bool inputCell) {
  ShowCursor(false);
  if (col == 0) col = CentreColumn(text.size());
  PrintAt(text, row, col, attr);
  if (inputCell) {
    int cell = col + static_cast<int>(text.size());
    PrintAt(" ", row, cell, 15);
    Locate(row, cell);
    ShowCursor(true);
  }
}

void ReadMenuKey(std::string& choices) {
  ResultKey = 0;
  auto& host = platform::Current();
  while (true) {
    platform::KeyPress key = WaitKeyPress();
    int code = platform::KeyCode(key);
    switch (code) {
      case key::kEsc:
        ResultKey = key::kMenuEsc;
        break;
      case key::kF1:
      case key::kF5:
      case key::kF10:
      case key::kUp:
      case key::kPgUp:
      case key::kDown:
      case key::kPgDn:
        ResultKey = code;
        break;
      default:
        break;
    }
    if (ResultKey != 0) {
      LastKeyText = key.ascii != 0 ? std::string(1, static_cast<char>(key.ascii))
                                   : std::string{'\0', static_cast<char>(key.scan)};
      return;
    }
    if (key.ascii == 0) {
      // Another extended key: refused like a letter that is not offered.
      if (!choices.empty()) {
        ErrorBeep();
        continue;
      }
      LastKeyText = std::string{'\0', static_cast<char>(key.scan)};
      return;
    }
    std::string typed(1, static_cast<char>(key.ascii));
    if (choices.empty()) {
      LastKeyText = typed;
      return;
    }
    std::string upper = UpperCase(typed);
    if (choices.find(upper[0]) == std::string::npos) {
      ErrorBeep();
      continue;
    }
    // LastKeyText keeps the key as it was looked up; in a yes/no question Enter answers "Y".
    LastKeyText = upper;
    if (choices == "YN\r" && upper == "\r") upper = "Y";
    choices = upper;
    // Echo the answer in the cell under the cursor, in that cell's colours.
    auto& cursor = host.CursorState();
    int attr = host.Video()[((cursor.row - 1) * platform::kColumns + (cursor.col - 1)) * 2 + 1];
    if (upper != "\r") PrintAt(upper, cursor.row, cursor.col, attr);
    return;
  }
}

std::string AskBox(std::string_view text, int row, int col) {
  std::string shown = " " + std::string(text) + " ";
  int length = static_cast<int>(shown.size());
  if (col == 0) col = CentreColumn(shown.size());
  ScreenRegion saved = SaveRegion(row - 1, col - 2, row + 1, col + length + 3);
  DrawBox(row - 1, col - 2, row + 1, col + length + 3, 79, 15);
  ShowPrompt(shown, row, col, 15, true);
  std::string answer = "YN\r";
  ReadMenuKey(answer);
  RestoreRegion(saved);
  return ResultKey == 0 ? answer : std::string();
}

void StatusBox(std::string_view text) {
  // A text that fits the box always gives the same cells (rows 19 to 21, columns 13 to 68), and
  // reports show a box after every record they print: the cells of the last boxes drawn are kept
  // and put back as they were.
  struct Drawn {
    std::string text;
    ScreenRegion cells;
  };
  static std::array<Drawn, 4> drawn;
  static size_t next = 0;
  const int length = static_cast<int>(text.size()) + 2;
  const int col = CentreColumn(static_cast<size_t>(length));
  const bool fits = col > 13 && col + length < 68;
  if (fits) {
    for (const Drawn& box : drawn) {
      if (box.cells.cells.empty() || box.text != text) continue;
      RestoreRegion(box.cells);
      Locate(20, col + length);
      ShowCursor(true);
      return;
    }
  }
  DrawBox(19, 13, 21, 69, 79, 112);
  // The text between two blanks, centred, with the input cell after it (ShowPrompt's layout).
  ShowCursor(false);
  PrintAt(" ", 20, col, 15);
  PrintAt(text, 20, col + 1, 15);
  PrintAt(" ", 20, col + length - 1, 15);
  PrintAt(" ", 20, col + length, 15);
  Locate(20, col + length);
  ShowCursor(true);
  if (fits) {
    drawn[next] = {std::string(text), SaveRegion(19, 13, 21, 68)};
    next = (next + 1) % drawn.size();
  }
}

void WorkingBox(int row) {
  DrawBox(row - 1, 32, row + 1, 49, 79, 15);
  ShowPrompt("W O R K I N G", row, 0, 143, false);
  ShowCursor(false);
}

void HitAnyKey(int row) {
  PrintAt(kTopLeft + Repeat(kHorizontal, 30) + kTopRight, row - 1, 25, 79);
  PrintAt(kVertical + Repeat(' ', 30) + kVertical, row, 25, 79);
  PrintAt(kBottomLeft + Repeat(kHorizontal, 30) + kBottomRight, row + 1, 25, 79);
  PrintAt(" Hit Any Key To Continue... ", row, 27, 15);
  Locate(row, 54);
  ShowCursor(true);
  WaitKeyPress();
}

void WaitAnyKey() {
  WaitKeyPress();
  for (int i = 0; i < 2; ++i) PollKey();
  FlushKeys();
}

void TextField(std::string& text, int width, int row, int col, int classes, bool mustFill, int attr) {
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<size_t>(std::max(width, 0)));
  int length = static_cast<int>(text.size());
  text.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  EditStart(length + 1, false);
  Locate(row, col);
  int exitKey = 0;
  EditField(text, length, classes, mustFill, attr, exitKey);
  text.resize(static_cast<size_t>(length));
  FlushKeys();
  ResultKey = exitKey;
}

void WaitPrinter() {
  ResultKey = 0;
  while (!PrinterReady(1)) {
    WarningBeep();
    AskBox("PRINTER IS NOT READY:", 24, 0);
    if (ResultKey == key::kMenuEsc) ResultKey = key::kF1;
    if (ResultKey == key::kF1 || ResultKey == key::kF10) return;
    ResultKey = 0;
  }
}

bool StopKeyWaiting() {
  const platform::KeyPress key = PollKey();
  if (key.ascii != 0 || key.scan == 0) return false;
  if (key.scan == 59) ResultKey = key::kF1;
  if (key.scan == 68) ResultKey = key::kF10;
  return key.scan == 59 || key.scan == 68;
}

void ErrorBeep() { Play({{100, 1}}); }
void WarningBeep() { Play({{75, 4}, {55, 5}}); }
void ChimeBeep() { Play({{400, 1}, {600, 1}, {810, 1}}); }

}  // namespace common
