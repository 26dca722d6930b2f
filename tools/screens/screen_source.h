// The readable source of one screen image, as kept in reports/control/screens/.
//
//   # comment lines start with "#"
//   screen 2                       the image's number in SCREENS.OVL
//   area 1 1 25 80                 the part of the screen it is shown in: top left bottom right
//   colour B 1F  white on blue     a letter of the colour layer and its attribute (hex)
//   fill 20 07                     rectangle images only: the cell (character and attribute, hex)
//                                  of the image beyond the rows given
//   characters
//   |...|                          one row of the character layer between bars, UTF-8 glyphs of
//                                  code page 437 ("╔═╗", "░", "►")
//   attributes
//   |...|                          the same rows in colour letters
//
// A whole screen has 25 rows of 80 cells. A rectangle image has rows of the rectangle's width: the
// first ones are the rectangle as it is shown; more rows may follow, which continue the image
// (never shown, they only shape its packed length); the fill cell makes up the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/screen_table.h"

namespace screens {

struct ScreenSource {
  int number = 0;
  control::ScreenArea area;
  common::ScreenImage image{};
};

// Reads a screen source. On failure returns false with one message per fault ("line 12: ...").
bool ParseScreenSource(std::string_view text, ScreenSource& screen, std::vector<std::string>& errors);

// The shown part of an image as UTF-8 text, one line per row of its area.
std::string ShownText(const ScreenSource& screen);

}  // namespace screens
