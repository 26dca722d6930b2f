/*
 * Plays the terminal's side of a screen update in memory. Codes describes the sequences this
 * terminal accepts, and Feed takes the bytes built from them, collecting each sequence or glyph in
 * pending_ until it is whole. Control then changes the cursor, pen or cells, while Print writes a
 * glyph with the current pen; both share the cursor with LineFeed, which scrolls at the bottom.
 * Differences finally compares the cells with the page that was meant to be shown.
 */
#include "tests/platform/model_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>

#include "platform/cp437.h"

namespace platform::testing_model {
namespace {

// Splits at semicolons and gives -1 for a number left out: "1;5" becomes {1, 5}, ";5" becomes {-1,
// 5}. Even empty text yields one element, so Control may read n[0] without checking the size.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  while (true) {
    size_t end = parameters.find(';');
    std::string_view one = parameters.substr(0, end);
    int value = -1;  // not given
    if (!one.empty()) std::from_chars(one.data(), one.data() + one.size(), value);
    numbers.push_back(value);
    if (end == std::string_view::npos) return numbers;
    parameters.remove_prefix(end + 1);
  }
}

// Replaces only a number left out; a given 0 stays 0.
int Or(int value, int otherwise) { return value < 0 ? otherwise : value; }

}  // namespace

ModelTerminal::ModelTerminal(const ModelOptions& options)
    : options_(options), cells_(static_cast<size_t>(options.width * options.height)), autoWrap_(options.autoMargins) {}

// Rows and columns count from 0 here but from 1 in the sequences, hence the + 1 in each absolute
// move. A code the options rule out is left unset, and Feed and Control fail the test if it is
// sent all the same.
TerminalCodes ModelTerminal::Codes() const {
  TerminalCodes codes;
  codes.width = options_.width;
  codes.height = options_.height;
  codes.colourCount = options_.colourCount;
  codes.moveTo = [](int r, int c) { return "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H"; };
  if (options_.hasColumnMoves) {
    codes.columnTo = [](int c) { return "\x1b[" + std::to_string(c + 1) + "G"; };
    codes.forward = [](int n) { return n == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(n) + "C"; };
    codes.backward = [](int n) { return n == 1 ? std::string("\b") : "\x1b[" + std::to_string(n) + "D"; };
    codes.rowTo = [](int r) { return "\x1b[" + std::to_string(r + 1) + "d"; };
    // Up to three rows down are sent as line feeds, which Feed takes as moving down in the same
    // column. The two forms differ on the bottom row: a line feed scrolls, while B stops there.
    codes.down = [](int n) { return n <= 3 ? std::string(static_cast<size_t>(n), '\n') : "\x1b[" + std::to_string(n) + "B"; };
    codes.up = [](int n) { return n == 1 ? std::string("\x1b[A") : "\x1b[" + std::to_string(n) + "A"; };
    codes.carriageReturn = "\r";
    codes.eraseAhead = [](int n) { return "\x1b[" + std::to_string(n) + "X"; };
  }
  codes.normal = "\x1b(B\x1b[m";
  codes.bold = "\x1b[1m";
  codes.blink = "\x1b[5m";
  codes.reverse = "\x1b[7m";
  if (options_.colourCount >= 8) {
    for (int i = 0; i < std::min(options_.colourCount, 16); ++i) {
      // The bright colours 8 to 15 have a range of their own: 8 gives 82 + 8 = 90 and 15 gives 97.
      // Control subtracts the same 82.
      codes.foreground[static_cast<size_t>(i)] = "\x1b[" + std::to_string(i < 8 ? 30 + i : 82 + i) + "m";
    }
    for (int i = 0; i < 8; ++i) codes.background[static_cast<size_t>(i)] = "\x1b[" + std::to_string(40 + i) + "m";
  }
  if (options_.attributesInOne) {
    TerminalCodes::AttributeNumbers numbers{"0", "1", "5", "7", {}, {}};
    for (size_t i = 0; i < 16; ++i) {
      // Cuts off the leading ESC [ and the closing m, three characters in all: "\x1b[31m" leaves
      // "31". Colours without a code stay empty.
      if (!codes.foreground[i].empty()) numbers.foreground[i] = codes.foreground[i].substr(2, codes.foreground[i].size() - 3);
    }
    for (size_t i = 0; i < 8; ++i) {
      if (!codes.background[i].empty()) numbers.background[i] = codes.background[i].substr(2, codes.background[i].size() - 3);
    }
    codes.attributeNumbers = numbers;
  }
  codes.clear = "\x1b[H\x1b[2J";
  codes.home = "\x1b[H";
  codes.clearUsesBackground = options_.clearUsesBackground;
  codes.autoMargins = options_.autoMargins;
  // Without a delayed wrap, a glyph in the bottom right cell wraps at once, and the line feed this
  // causes scrolls the whole screen.
  codes.lastCellScrolls = options_.autoMargins && !options_.delayedWrap;
  if (options_.hasAutoWrapSwitch) {
    codes.autoWrapOff = "\x1b[?7l";
    codes.autoWrapOn = "\x1b[?7h";
  }
  return codes;
}

// Works byte by byte, so input may be cut anywhere, even inside a sequence or glyph. The rest
// waits in pending_ for the next call.
void ModelTerminal::Feed(std::string_view bytes) {
  for (char byte : bytes) {
    pending_ += byte;
    const std::string& p = pending_;
    if (p[0] == '\x1b') {
      if (p.size() < 2) continue;
      if (p[1] == '(') {
        if (p.size() < 3) continue;
        pending_.clear();  // a character set: always the default one here
        continue;
      }
      if (p[1] != '[') {
        ADD_FAILURE() << "unknown escape sequence ESC " << p[1];
        pending_.clear();
        continue;
      }
      char last = p.back();
      // A byte from 0x40 to 0x7E ends the sequence. The opening [ is itself in that range, so at
      // least three bytes are required before the last one counts.
      if (p.size() < 3 || !(last >= 0x40 && last <= 0x7E)) continue;
      // Copied before the clear, because p refers to pending_ itself.
      std::string parameters = p.substr(2, p.size() - 3);
      pending_.clear();
      Control(parameters, last);
      continue;
    }
    auto lead = static_cast<unsigned char>(p[0]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (p.size() < length) continue;
    // Keeps the value bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. Each later byte adds six bits, so E2 95 94 becomes U+2554.
    char32_t glyph = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t i = 1; i < length; ++i) glyph = (glyph << 6) | (static_cast<unsigned char>(p[i]) & 0x3F);
    pending_.clear();
    if (glyph == '\b' && options_.hasColumnMoves) {
      // A pending wrap counts as standing in the last column: with 80 columns, col 80 goes to 78,
      // not 79.
      col = std::max(0, std::min(col, options_.width - 1) - 1);
      continue;
    }
    if (glyph == '\r' && options_.hasColumnMoves) {
      col = 0;
      continue;
    }
    if (glyph == '\n' && options_.hasColumnMoves) {  // a line feed only: the output is not translated
      col = std::min(col, options_.width - 1);
      LineFeed();
      continue;
    }
    if (glyph < 0x20 || glyph == 0x7F) {
      ADD_FAILURE() << "a raw control code " << static_cast<int>(glyph) << " was sent";
      continue;
    }
    Print(glyph);
  }
}

// Keeps the column. Only on the bottom row do the cells move: the top row is rotated to the end
// and then blanked in the terminal's own colours, whatever the pen.
void ModelTerminal::LineFeed() {
  if (++row < options_.height) return;
  row = options_.height - 1;
  ++scrolled;
  std::rotate(cells_.begin(), cells_.begin() + options_.width, cells_.end());
  std::fill(cells_.end() - options_.width, cells_.end(), ModelCell{});
}

// A wrap left pending is carried out first, so a scroll it causes comes before the glyph is
// stored. With wrapping off the cursor stays in the last column, and further glyphs overwrite that
// cell.
void ModelTerminal::Print(char32_t glyph) {
  if (col >= options_.width) {  // the wrap left pending by the last glyph
    col = 0;
    LineFeed();
  }
  cells_[static_cast<size_t>(row * options_.width + col)] = ModelCell{glyph, pen_};
  if (col < options_.width - 1) {
    ++col;
  } else if (autoWrap_) {
    if (options_.delayedWrap) {
      col = options_.width;
    } else {
      col = 0;
      LineFeed();
    }
  }
}

// A sequence that is carried out returns; one that is unknown, or ruled out by the options, breaks
// out of the switch and reaches the failure at the end.
void ModelTerminal::Control(std::string_view parameters, char final) {
  if (!parameters.empty() && parameters[0] == '?') {
    if (parameters == "?7" && (final == 'l' || final == 'h') && options_.hasAutoWrapSwitch) {
      autoWrap_ = final == 'h';
      // Drops a pending wrap, so the next glyph lands in the last column instead of on a new line.
      if (!autoWrap_ && col >= options_.width) col = options_.width - 1;
      return;
    }
    ADD_FAILURE() << "unknown mode " << parameters << final;
    return;
  }
  std::vector<int> n = Numbers(parameters);
  // An erased cell takes at most the pen's background, never its foreground, bold, blink or
  // reverse.
  auto blank = [&] {
    ModelCell cell;
    if (options_.clearUsesBackground) cell.pen.background = pen_.background;
    return cell;
  };
  switch (final) {
    case 'H':
      row = std::clamp(Or(n[0], 1), 1, options_.height) - 1;
      col = std::clamp(n.size() > 1 ? Or(n[1], 1) : 1, 1, options_.width) - 1;
      return;
    case 'A':
    case 'B':
      if (!options_.hasColumnMoves) break;
      col = std::min(col, options_.width - 1);
      // Stops at the top or bottom edge and never scrolls, unlike a line feed.
      row = std::clamp(row + (final == 'B' ? 1 : -1) * Or(n[0], 1), 0, options_.height - 1);
      return;
    case 'd':
      if (!options_.hasColumnMoves) break;
      col = std::min(col, options_.width - 1);
      row = std::clamp(Or(n[0], 1), 1, options_.height) - 1;
      return;
    case 'G':
      if (!options_.hasColumnMoves) break;
      col = std::clamp(Or(n[0], 1), 1, options_.width) - 1;
      return;
    case 'C':
      if (!options_.hasColumnMoves) break;
      col = std::min(std::min(col, options_.width - 1) + Or(n[0], 1), options_.width - 1);
      return;
    case 'D':
      if (!options_.hasColumnMoves) break;
      col = std::max(0, std::min(col, options_.width - 1) - Or(n[0], 1));
      return;
    case 'X': {
      if (!options_.hasColumnMoves) break;
      col = std::min(col, options_.width - 1);
      // Erasing ends at the edge of the row, and the cursor does not move.
      int end = std::min(col + Or(n[0], 1), options_.width);
      for (int c = col; c < end; ++c) cells_[static_cast<size_t>(row * options_.width + c)] = blank();
      return;
    }
    case 'J':
      // Clears the screen but leaves the cursor where it is, which is why the clear code sends a
      // home first.
      if (n[0] != 2) break;
      std::fill(cells_.begin(), cells_.end(), blank());
      return;
    case 'm':
      // Applied from left to right, so in "0;1;31" the reset comes first and bold and red remain.
      // A bare m arrives as -1 and resets too.
      for (int code : n) {
        if (code <= 0) {
          pen_ = CellColours{-1, -1, false, false, false};
        } else if (code == 1) {
          pen_.bold = true;
        } else if (code == 5) {
          pen_.blink = true;
        } else if (code == 7) {
          pen_.reverse = true;
        } else if (code >= 30 && code <= 37 && options_.colourCount >= 8) {
          pen_.foreground = code - 30;
        } else if (code >= 90 && code <= 97 && options_.colourCount >= 16) {
          pen_.foreground = code - 82;
        } else if (code >= 40 && code <= 47 && options_.colourCount >= 8) {
          pen_.background = code - 40;
        } else {
          ADD_FAILURE() << "unknown attribute " << code;
        }
      }
      return;
    default:
      break;
  }
  ADD_FAILURE() << "unknown control sequence CSI " << parameters << final;
}

std::string ModelTerminal::Differences(const VideoPage& page, bool skipLastCell) const {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (skipLastCell && r == kRows - 1 && c == kColumns - 1) continue;
      // The page holds two bytes for a cell, the character and then its attribute. It is indexed
      // by its own width and the model by the terminal's, so the terminal may be larger than the
      // page.
      size_t at = static_cast<size_t>((r * kColumns + c) * 2);
      char32_t glyph = Cp437ToUnicode(page[at]);
      // A no-break space looks like a blank, so it is compared as one.
      if (glyph == U'\u00A0') glyph = U' ';
      CellColours want = ColoursOf(page[at + 1], options_.colourCount);
      const ModelCell& shown = At(r, c);
      bool alike = shown.glyph == glyph;
      if (alike && glyph != U' ') alike = shown.pen == want;
      if (alike && glyph == U' ') {
        // A blank shows no foreground, so only its ground has to match. With fewer than 8 colours
        // there is no background colour to compare, and reverse alone decides the ground.
        alike = options_.colourCount >= 8 ? shown.pen.background == want.background : shown.pen.reverse == want.reverse;
      }
      if (!alike) {
        return "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + ": byte " +
               std::to_string(page[at]) + " attribute " + std::to_string(page[at + 1]) + " shown as U+" +
               std::to_string(static_cast<uint32_t>(shown.glyph)) + " in " + std::to_string(shown.pen.foreground) +
               " on " + std::to_string(shown.pen.background) + (shown.pen.blink ? " blinking" : "");
      }
    }
  }
  return {};
}

}  // namespace platform::testing_model
