// A small model of a colour text terminal for the tests of the screen update: it takes the control
// sequences of an xterm-like terminal (cursor moves, colours and attributes, clearing, erasing,
// auto margins) and UTF-8 glyphs, and keeps the cells, the cursor and the pen. A sequence it does
// not know fails the test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/terminal_codes.h"
#include "platform/terminal_colours.h"

namespace platform::testing_model {

struct ModelCell {
  char32_t glyph = U' ';
  CellColours pen{-1, -1, false, false, false};  // -1: the terminal's own colours
};

struct ModelOptions {
  int width = 80;
  int height = 25;
  int colourCount = 16;
  bool delayedWrap = true;       // a glyph in the last column leaves the cursor there until the next
  bool clearUsesBackground = true;
  bool hasColumnMoves = true;    // moves from the cursor (along its row or column), erasing
  bool hasAutoWrapSwitch = true;
  bool autoMargins = true;       // a glyph after the last column goes on at the next line
  bool attributesInOne = true;   // the planner may put several attributes in one sequence
};

class ModelTerminal {
 public:
  explicit ModelTerminal(const ModelOptions& options);

  // The codes the planner gets for this terminal.
  TerminalCodes Codes() const;
  void Feed(std::string_view bytes);

  const ModelCell& At(int r, int c) const { return cells_[static_cast<size_t>(r * options_.width + c)]; }
  // Empty when the top left 80 x 25 cells look like the page (a blank by its ground only);
  // otherwise the first cell that does not. skipLastCell leaves the last cell of row 25 out.
  std::string Differences(const VideoPage& page, bool skipLastCell = false) const;

  int row = 0, col = 0;  // the cursor, from 0; col == width while a wrap is pending
  int scrolled = 0;      // how often the screen scrolled up

 private:
  void Print(char32_t glyph);
  void Control(std::string_view parameters, char final);
  void LineFeed();

  ModelOptions options_;
  std::vector<ModelCell> cells_;
  CellColours pen_{-1, -1, false, false, false};
  bool autoWrap_;
  std::string pending_;  // an unfinished escape sequence or UTF-8 glyph
};

}  // namespace platform::testing_model
