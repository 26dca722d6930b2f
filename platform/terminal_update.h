// What is sent to a terminal to bring it from the page it shows to the next one.
//
// The terminal keeps its colours and its cursor between two updates, so the update follows both:
// a colour or attribute code goes out only where the cell to be written needs other ones than the
// cell written before it, and a cursor move only where the cells written are not side by side.
// Between two changed cells of a row, the unchanged ones are written again when that is shorter
// than moving over them. A blank shows nothing but its background, so a blank whose foreground
// (or blink) is all that changed is left alone, and a blank is written in whatever foreground is
// set. Each update is the shorter of two ways: the changed cells only, or the screen cleared and
// drawn whole; so a change never costs more than drawing the whole screen. A row that goes on
// from the last column of the one above, in the same colours, needs no move: the terminal wraps
// to it. The last cell of the last line is written without scrolling.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"
#include "platform/terminal_codes.h"
#include "platform/terminal_colours.h"

namespace platform {

// What the terminal is known to be set to between updates.
struct TerminalState {
  std::optional<CellColours> pen;  // what the next character is written in; nothing: not known
  int row = -1;                    // the cursor, counted from 0; -1: not known (after the last
  int col = -1;                    // column, where terminals differ)
  // After a glyph in the last column of a terminal that wraps: the row whose first column the
  // next glyph goes to (every such terminal agrees on that, not on moves from there); -1: none.
  int wrapRow = -1;
};

// The changed cells of page against shown, or the whole screen redrawn, whichever is shorter.
std::string PlanUpdate(const TerminalCodes& codes, const VideoPage& shown, const VideoPage& page, TerminalState& state);
// The screen cleared (to blanks on black, which also fills a terminal larger than the page) and
// the page drawn, for a terminal whose contents are not known.
std::string PlanRedraw(const TerminalCodes& codes, const VideoPage& page, TerminalState& state);
// The shortest way to put the cursor at row and col (from 0) of the page shown: a move, or the
// cells up to there written again when that is shorter.
std::string PlanCursorMove(const TerminalCodes& codes, const VideoPage& shown, int row, int col, TerminalState& state);

}  // namespace platform
