/*
 * Sizes a framed box to the longer of two messages, saves the screen beneath it and puts that back
 * after a key.
 */
#include "reports/control/damaged_index.h"

#include <algorithm>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"

namespace control {

void ShowDamagedIndex(std::string_view indexFileName) {
  const std::string first = " THE INDEX FILE " + std::string(indexFileName) + " IS DAMAGED ";
  const std::string second = " RUN  kvdata check  IN THE DATA DIRECTORY - PRESS ANY KEY ";
  // The second text has 58 characters, so with a file name of up to 30 the box spans columns 8 to
  // 72.
  const int width = static_cast<int>(std::max(first.size(), second.size()));
  const int left = 40 - width / 2 - 3;
  const int right = left + width + 6;
  const common::ScreenRegion saved = common::SaveRegion(10, left, 14, right);
  common::ErrorBeep();
  common::DrawBox(10, left, 14, right, 79, 15);
  common::ShowPrompt(first, 11, 0, 15, false);
  common::ShowPrompt(second, 13, 0, 15, false);
  common::WaitKeyPress();
  common::RestoreRegion(saved);
}

}  // namespace control
