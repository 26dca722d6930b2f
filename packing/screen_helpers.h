// Screen pieces shared by the packing-list program's screens: the cleared blue screen and the
// error box.
#pragma once

#include <string_view>

namespace packing {

// Clears the screen in white on blue with a light-blue border.
void ClearProgramScreen();

// A beep and a framed message on row (centred) that waits for Y, N or Enter, then restores what it
// covered.
void ShowError(std::string_view text, int row);

}  // namespace packing
