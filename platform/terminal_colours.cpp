#include "platform/terminal_colours.h"

namespace platform {

CellColours ColoursOf(uint8_t attribute, int colourCount) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  CellColours shown;
  shown.blink = (attribute & 0x80) != 0;
  if (colourCount >= 16) {
    shown.foreground = AnsiColour(foreground);
    shown.background = AnsiColour(background);
  } else if (colourCount >= 8) {
    shown.foreground = AnsiColour(foreground & 7);
    shown.background = AnsiColour(background);
    shown.bold = (foreground & 8) != 0;
  } else {
    shown.foreground = -1;
    shown.background = -1;
    shown.bold = (foreground & 8) != 0;
    // Dark text on a coloured ground, or anything on light grey, is the inverse of normal text.
    shown.reverse = background == 7 || (background != 0 && (foreground & 7) == 0);
  }
  return shown;
}

}  // namespace platform
