// The PC's text colours on a terminal.
//
// An attribute byte holds the foreground in bits 0-3, the background in bits 4-6 and blink in
// bit 7, in the PC's palette order (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown,
// 7 light grey, 8-15 their bright forms). Terminals number their colours in ANSI order (0 black,
// 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 bright), so the numbers are
// mapped. A terminal with only 8 colours shows a bright foreground in bold; one without colours
// shows light backgrounds in reverse video.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

struct CellColours {
  int foreground = 7;  // ANSI colour number; -1 on a terminal without colours
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellColours&, const CellColours&) = default;
};

// The ANSI number of a PC colour 0-15.
constexpr int AnsiColour(int pcColour) {
  constexpr int kOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kOrder[pcColour & 7] + (pcColour & 8);
}

// How a cell with this attribute is shown on a terminal of colourCount colours (16 or more, 8, or
// fewer for none).
CellColours ColoursOf(uint8_t attribute, int colourCount);
// The same for every attribute byte at once, indexed by the byte (made once, kept).
const std::array<CellColours, 256>& ColoursByAttribute(int colourCount);

}  // namespace platform
