#include "platform/terminal_update.h"

#include <array>
#include <cstring>

#include "platform/cp437.h"

namespace platform {
namespace {

// A cell as the terminal shows it. Every blank glyph (code 0, the space, code 255) is a space.
struct Look {
  char32_t glyph = U' ';
  CellColours colours;
};

constexpr bool IsBlank(char32_t glyph) { return glyph == U' ' || glyph == U'\u00A0'; }

// The glyph shown for each character byte, every blank as the space (made once, kept).
const std::array<char32_t, 256>& ShownGlyphs() {
  static const std::array<char32_t, 256> kGlyphs = [] {
    std::array<char32_t, 256> glyphs{};
    for (size_t i = 0; i < glyphs.size(); ++i) {
      char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(i));
      glyphs[i] = IsBlank(glyph) ? U' ' : glyph;
    }
    return glyphs;
  }();
  return kGlyphs;
}

Look LookAt(const VideoPage& page, int row, int col, int colourCount) {
  size_t at = static_cast<size_t>((row * kColumns + col) * 2);
  return {ShownGlyphs()[page[at]], ColoursByAttribute(colourCount)[page[at + 1]]};
}

// The cells of a row, as the bytes of the page.
bool SameRow(const VideoPage& a, const VideoPage& b, int row) {
  size_t at = static_cast<size_t>(row * kColumns * 2);
  return std::memcmp(a.data() + at, b.data() + at, kColumns * 2) == 0;
}

bool SameCell(const VideoPage& a, const VideoPage& b, int row, int col) {
  size_t at = static_cast<size_t>((row * kColumns + col) * 2);
  return a[at] == b[at] && a[at + 1] == b[at + 1];
}

// True when drawing page on a cleared screen takes at least bytes: every cell that is not a blank
// is written, at least its one byte, but the last cell of the last row (which a terminal that
// scrolls there may leave alone). The count stops once it reaches bytes, so that a small change
// (a typed character) costs a look at a few cells, not at the whole page.
bool DrawsAtLeast(const VideoPage& page, size_t bytes) {
  const auto& glyphs = ShownGlyphs();
  size_t cells = 0;
  for (size_t at = 0; at + 2 < page.size() && cells < bytes; at += 2) cells += glyphs[page[at]] != U' ' ? 1 : 0;
  return cells >= bytes;
}

// True when the two cells look alike: the same glyph in the same colours, or two blanks on the
// same ground (a blank's foreground, bold and blink do not show).
bool LookAlike(const Look& a, const Look& b, int colourCount) {
  if (a.glyph != b.glyph) return false;
  if (a.glyph != U' ') return a.colours == b.colours;
  if (colourCount >= 8) return a.colours.background == b.colours.background;
  return a.colours.reverse == b.colours.reverse;
}

// What a cell is written in: its own colours, or for a blank the pen set with the cell's ground.
CellColours PenFor(const Look& look, const TerminalState& state, int colourCount) {
  if (look.glyph != U' ' || !state.pen) return look.colours;
  CellColours pen = *state.pen;
  if (colourCount >= 8) {
    pen.background = look.colours.background;
  } else {
    pen.reverse = look.colours.reverse;
  }
  return pen;
}

// The codes that set attributes, as separate codes or as the numbers of one sequence.
class AttributeCodes {
 public:
  explicit AttributeCodes(const TerminalCodes& codes) : codes_(codes) {}
  void Normal() { Add(codes_.normal, Numbers() ? &Numbers()->normal : nullptr); }
  void Bold() { Add(codes_.bold, Numbers() ? &Numbers()->bold : nullptr); }
  void Blink() { Add(codes_.blink, Numbers() ? &Numbers()->blink : nullptr); }
  void Reverse() { Add(codes_.reverse, Numbers() ? &Numbers()->reverse : nullptr); }
  void Foreground(int colour) {
    auto i = static_cast<size_t>(colour & 15);
    Add(codes_.foreground[i], Numbers() ? &Numbers()->foreground[i] : nullptr);
  }
  void Background(int colour) {
    auto i = static_cast<size_t>(colour & 7);
    Add(codes_.background[i], Numbers() ? &Numbers()->background[i] : nullptr);
  }
  void WriteTo(std::string& out) const {
    if (!Numbers()) {
      out += separate_;
    } else if (!numbers_.empty()) {
      out += "\x1b[" + numbers_ + "m";
    }
  }

 private:
  const TerminalCodes::AttributeNumbers* Numbers() const {
    return codes_.attributeNumbers ? &*codes_.attributeNumbers : nullptr;
  }
  void Add(const std::string& code, const std::string* numbers) {
    if (code.empty()) return;
    separate_ += code;
    if (numbers != nullptr && !numbers->empty()) {
      if (!numbers_.empty()) numbers_ += ';';
      numbers_ += *numbers;
    }
  }

  const TerminalCodes& codes_;
  std::string separate_;
  std::string numbers_;
};

// Sets the pen. An attribute is switched off only by switching all off, which also gives the
// terminal's own colours back, so the colours are set again after it.
void SetPen(const TerminalCodes& codes, const CellColours& want, TerminalState& state, std::string& out) {
  if (state.pen && *state.pen == want) return;
  AttributeCodes set(codes);
  CellColours now;
  bool coloursKnown = false;
  if (state.pen && !(state.pen->bold && !want.bold) && !(state.pen->blink && !want.blink) &&
      !(state.pen->reverse && !want.reverse)) {
    now = *state.pen;
    coloursKnown = true;
  } else {
    set.Normal();
    now.bold = now.blink = now.reverse = false;
  }
  if (want.bold && !now.bold) set.Bold();
  if (want.blink && !now.blink) set.Blink();
  if (want.reverse && !now.reverse) set.Reverse();
  if (codes.colourCount >= 8) {
    if (!coloursKnown || now.foreground != want.foreground) set.Foreground(want.foreground);
    if (!coloursKnown || now.background != want.background) set.Background(want.background);
  }
  set.WriteTo(out);
  state.pen = want;
}

// Keeps the shorter of best and a move that the terminal has (not empty).
void KeepShorter(std::string& best, std::string move) {
  if (!move.empty() && (best.empty() || move.size() < best.size())) best = std::move(move);
}

// The shortest move within the cursor's row from column from to column to; empty when the
// terminal has none (or from is to).
std::string MoveAcross(const TerminalCodes& codes, int from, int to) {
  std::string best;
  if (from == to) return best;
  if (to == 0) KeepShorter(best, codes.carriageReturn);
  if (codes.columnTo) KeepShorter(best, codes.columnTo(to));
  if (codes.forward && to > from) KeepShorter(best, codes.forward(to - from));
  if (codes.backward && to < from) KeepShorter(best, codes.backward(from - to));
  if (codes.forward && to > 0 && !codes.carriageReturn.empty()) KeepShorter(best, codes.carriageReturn + codes.forward(to));
  return best;
}

// The shortest move within the cursor's column from row from to row to; empty when the terminal
// has none (or from is to).
std::string MoveAlong(const TerminalCodes& codes, int from, int to) {
  std::string best;
  if (from == to) return best;
  if (codes.rowTo) KeepShorter(best, codes.rowTo(to));
  if (codes.down && to > from) KeepShorter(best, codes.down(to - from));
  if (codes.up && to < from) KeepShorter(best, codes.up(from - to));
  return best;
}

// Puts the cursor at row and col by the shortest way: the move to a place, or from where the
// cursor is (when that is known) a move along its column and one across the row.
void MoveTo(const TerminalCodes& codes, int row, int col, TerminalState& state, std::string& out) {
  if (state.row == row && state.col == col) return;
  std::string best = codes.moveTo(row, col);
  if (row == 0 && col == 0) KeepShorter(best, codes.home);
  if (state.row >= 0 && state.col >= 0) {
    std::string along = MoveAlong(codes, state.row, row);
    std::string across = MoveAcross(codes, state.col, col);
    bool possible = (row == state.row || !along.empty()) && (col == state.col || !across.empty());
    if (possible && along.size() + across.size() < best.size()) best = along + across;
  }
  out += best;
  state.row = row;
  state.col = col;
  state.wrapRow = -1;
}

// True when a glyph written now goes to row and col by the terminal's wrap.
bool WrapsTo(const TerminalState& state, int row, int col) { return state.row < 0 && state.wrapRow == row && col == 0; }

// Writes one cell at the cursor, which stands on it.
void WriteCell(const TerminalCodes& codes, const Look& look, TerminalState& state, std::string& out) {
  bool lastCell = state.row == codes.height - 1 && state.col == codes.width - 1;
  if (lastCell && codes.lastCellScrolls && (codes.autoWrapOff.empty() || codes.autoWrapOn.empty())) {
    // Left as it is rather than scroll the whole screen up a line.
    state.row = state.col = state.wrapRow = -1;
    return;
  }
  SetPen(codes, PenFor(look, state, codes.colourCount), state, out);
  bool wrapOff = lastCell && codes.lastCellScrolls;
  if (wrapOff) out += codes.autoWrapOff;
  AppendUtf8(out, look.glyph);
  if (wrapOff) out += codes.autoWrapOn;
  if (++state.col >= codes.width) {  // after the last column
    int next = state.row + 1;
    state.row = state.col = -1;
    state.wrapRow = codes.autoMargins && next < codes.height ? next : -1;
  }
}

// Writes the cells from col up to end of a row, the cursor standing on the first. A run of blanks
// on one ground is erased rather than written where the terminal erases in the colour set and
// that is shorter; the cursor then stays at the start of the run until the next cell is written.
void WriteCells(const TerminalCodes& codes, const VideoPage& page, int row, int col, int end, TerminalState& state,
                std::string& out) {
  const int colours = codes.colourCount;
  const bool erase = codes.eraseAhead && (codes.clearUsesBackground || colours < 8);
  while (col < end) {
    Look look = LookAt(page, row, col, colours);
    // A glyph that goes on from the last column of the row above in the colours set is written
    // as it is: the terminal wraps to it. (A change of colours, like any move, is not made while
    // the terminal waits to wrap.)
    if (WrapsTo(state, row, col) && state.pen && PenFor(look, state, colours) == *state.pen) {
      state.row = row;
      state.col = col;
      state.wrapRow = -1;
      WriteCell(codes, look, state, out);
      ++col;
      continue;
    }
    if (state.row != row || state.col != col) MoveTo(codes, row, col, state, out);
    // Without colours an erased cell is plain: a blank in reverse video is written.
    if (erase && look.glyph == U' ' && (colours >= 8 || !look.colours.reverse)) {
      int blanks = col + 1;
      while (blanks < end && LookAlike(LookAt(page, row, blanks, colours), look, colours)) ++blanks;
      int count = blanks - col;
      std::string erased;
      TerminalState after = state;
      SetPen(codes, PenFor(look, after, colours), after, erased);
      erased += codes.eraseAhead(count);
      std::string written;
      TerminalState spaces = state;
      for (int c = col; c < blanks; ++c) WriteCell(codes, look, spaces, written);
      if (blanks < end) MoveTo(codes, row, blanks, after, erased);
      if (erased.size() < written.size()) {
        out += erased;
        state = after;
        col = blanks;
        continue;
      }
    }
    WriteCell(codes, look, state, out);
    ++col;
  }
}

// A cleared screen as a page: blanks in light grey on black (made once, kept).
const VideoPage& ClearedPage() {
  static const VideoPage kCleared = [] {
    VideoPage blank{};
    for (size_t i = 0; i < blank.size(); i += 2) {
      blank[i] = ' ';
      blank[i + 1] = 0x07;
    }
    return blank;
  }();
  return kCleared;
}

// The cells of page that do not look like those of shown (every cell without shown).
void DrawChanges(const TerminalCodes& codes, const VideoPage* shown, const VideoPage& page, TerminalState& state,
                 std::string& out) {
  const int colours = codes.colourCount;
  for (int row = 0; row < kRows; ++row) {
    if (shown != nullptr && SameRow(*shown, page, row)) continue;  // nothing of it changed
    auto changed = [&](int col) {
      return shown == nullptr || (!SameCell(*shown, page, row, col) &&
                                  !LookAlike(LookAt(*shown, row, col, colours), LookAt(page, row, col, colours), colours));
    };
    auto nextChanged = [&](int col) {
      while (col < kColumns && !changed(col)) ++col;
      return col;
    };
    int col = nextChanged(0);
    while (col < kColumns) {
      int end = col;
      while (end < kColumns && changed(end)) ++end;
      WriteCells(codes, page, row, col, end, state, out);
      col = end;
      int next = nextChanged(col);
      if (next >= kColumns) break;
      // The unchanged cells up to the next change are written again when that is shorter than
      // moving the cursor over them.
      if (state.row == row && state.col == col) {
        TerminalState over = state;
        std::string again;
        WriteCells(codes, page, row, col, next, over, again);
        TerminalState jump = state;
        std::string move;
        MoveTo(codes, row, next, jump, move);
        if (again.size() <= move.size() && over.row == row && over.col == next) {
          out += again;
          state = over;
        }
      }
      col = next;
    }
  }
}

}  // namespace

std::string PlanRedraw(const TerminalCodes& codes, const VideoPage& page, TerminalState& state) {
  std::string out;
  if (codes.clear.empty()) {
    DrawChanges(codes, nullptr, page, state, out);
    return out;
  }
  const bool clearsInPen = codes.clearUsesBackground || codes.colourCount < 8;
  if (clearsInPen) {
    // The screen is cleared to black, not in reverse video; the foreground does not show on a
    // cleared cell, so it stays as it is set.
    CellColours pen = state.pen ? *state.pen : ColoursOf(0x07, codes.colourCount);
    pen.background = ColoursOf(0x07, codes.colourCount).background;
    pen.reverse = false;
    SetPen(codes, pen, state, out);
  }
  out += codes.clear;
  state.row = state.col = 0;
  state.wrapRow = -1;
  if (clearsInPen) {
    // The cleared screen is blank light grey on black: only what differs from that is drawn.
    DrawChanges(codes, &ClearedPage(), page, state, out);
  } else {
    DrawChanges(codes, nullptr, page, state, out);
  }
  return out;
}

std::string PlanUpdate(const TerminalCodes& codes, const VideoPage& shown, const VideoPage& page, TerminalState& state) {
  TerminalState changes = state;
  std::string out;
  DrawChanges(codes, &shown, page, changes, out);
  // Drawing the screen whole is planned only when it can be the shorter.
  if (out.size() <= codes.clear.size() || DrawsAtLeast(page, out.size() - codes.clear.size())) {
    state = changes;
    return out;
  }
  TerminalState whole = state;
  std::string redraw = PlanRedraw(codes, page, whole);
  if (redraw.size() < out.size()) {
    state = whole;
    return redraw;
  }
  state = changes;
  return out;
}

std::string PlanCursorMove(const TerminalCodes& codes, const VideoPage& shown, int row, int col, TerminalState& state) {
  std::string out;
  if (state.row == row && state.col >= 0 && state.col < col) {
    TerminalState over = state;
    std::string again;
    WriteCells(codes, shown, row, state.col, col, over, again);
    TerminalState jump = state;
    MoveTo(codes, row, col, jump, out);
    if (again.size() < out.size() && over.row == row && over.col == col) {
      state = over;
      return again;
    }
    state = jump;
    return out;
  }
  MoveTo(codes, row, col, state, out);
  return out;
}

}  // namespace platform
