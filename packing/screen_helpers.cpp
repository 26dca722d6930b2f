/*
 * Clears the screen and shows errors through the common console calls.
 */
#include "packing/screen_helpers.h"

#include "common/console.h"
#include "common/dialogue.h"

namespace packing {

void ClearProgramScreen() {
  common::SetColors(15, 1);
  common::SetBorder(9);
  common::ClearScreen();
  // Set after the clear, so only later text uses colour 14.
  common::SetColors(14, 1);
}

void ShowError(std::string_view text, int row) {
  common::ErrorBeep();
  common::AskBox(text, row, 0);
}

}  // namespace packing
