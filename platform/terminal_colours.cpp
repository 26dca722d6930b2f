#include "platform/terminal_colours.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

CellColours ComputeColours(uint8_t attribute, int colourCount) {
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

using ColourTable = std::array<CellColours, 256>;

ColourTable MakeTable(int colourCount) {
  ColourTable table;
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = ComputeColours(static_cast<uint8_t>(i), colourCount);
  return table;
}

}  // namespace

const std::array<CellColours, 256>& ColoursByAttribute(int colourCount) {
  // One table for each of the three ways a terminal shows colours, made once.
  static const ColourTable kSixteen = MakeTable(16);
  static const ColourTable kEight = MakeTable(8);
  static const ColourTable kNone = MakeTable(0);
  return colourCount >= 16 ? kSixteen : colourCount >= 8 ? kEight : kNone;
}

CellColours ColoursOf(uint8_t attribute, int colourCount) { return ColoursByAttribute(colourCount)[attribute]; }

}  // namespace platform
