/*
 * Draws screen frames, separators, value fields and the key line for an 80-column text screen from
 * box-drawing characters. DrawFrame clears the whole screen, so it has to run before anything else
 * is placed on it. The parts keep no state of their own.
 */
#include "invoicing/screen_frame.h"

#include <algorithm>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"

namespace invoicing {

void Put(std::string_view text, int row, int col, int attr) { common::PrintAt(text, row, col, attr); }

void PutField(std::string_view text, int row, int col, int width) {
  common::PrintAt(common::PadRight(text.substr(0, static_cast<size_t>(width)), static_cast<size_t>(width)), row, col,
                  kFieldAttr);
}

void DrawFrame(std::string_view title, int bottom, bool titleRule) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::ShowCursor(false);
  const std::string line(78, '\xCD');
  Put("\xC9" + line + "\xBB", 1, 1, kFrameAttr);
  Put("\xBA", 2, 1, kFrameAttr);
  // The blanks lay the band over columns 2 to 79; written after the title they would wipe it out.
  Put(std::string(78, ' '), 2, 2, kTitleAttr);
  common::ShowPrompt(title, 2, 0, kTitleAttr, false);
  Put("\xBA", 2, 80, kFrameAttr);
  if (titleRule) Put("\xCC" + line + "\xB9", 3, 1, kFrameAttr);
  for (int row = titleRule ? 4 : 3; row < bottom; ++row) {
    Put("\xBA", row, 1, kFrameAttr);
    Put("\xBA", row, 80, kFrameAttr);
  }
  Put("\xC8" + line + "\xBC", bottom, 1, kFrameAttr);
}

void DrawSeparator(int row, std::string_view label, int col) {
  Put("\xC7" + std::string(78, '\xC4') + "\xB6", row, 1, kFrameAttr);
  if (!label.empty()) Put(label, row, col, kFrameAttr);
}

void DrawKeyLine(std::string_view left, std::string_view middle) {
  std::string line = common::PadRight(left, 20) + "\xB3";
  const std::string centre(middle);
  const int room = 38;
  // A middle of 15 characters gets (38 - 15) / 2 = 11 blanks before it and 12 after; one longer
  // than 38 gets 0, since a negative count would become a huge size_t.
  const int before = std::max(0, (room - static_cast<int>(centre.size())) / 2);
  line += common::PadRight(std::string(static_cast<size_t>(before), ' ') + centre, static_cast<size_t>(room));
  line += "\xB3 F10 = Exit Program ";
  Put(common::PadRight(line, 80), 25, 1, kKeyLineAttr);
}

}  // namespace invoicing
