// The control strings of the terminal the page is shown on, as the terminal's terminfo entry gives
// them: where the cursor goes, the colours and attributes of the cells that follow, clearing. The
// screen update (terminal_update.h) is planned with these strings and nothing else, so a test can
// hand it those of any terminal.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct TerminalCodes {
  int width = 80;   // the terminal's columns and lines
  int height = 25;
  int colourCount = 0;  // 16 or more, 8, or fewer for none (see terminal_colours.h)

  // Rows and columns count from 0. moveTo is always there; columnTo (to a column of the cursor's
  // row), rowTo (to a row, in the cursor's column), forward and backward (right or left by a
  // count), down and up (by a count, in the cursor's column) are empty when the terminal has none.
  // The moves by a count are the shortest of the terminal's: its one-step code repeated (a
  // backspace, a line feed) or its code with the count.
  std::function<std::string(int row, int col)> moveTo;
  std::function<std::string(int col)> columnTo;
  std::function<std::string(int row)> rowTo;
  std::function<std::string(int count)> forward;
  std::function<std::string(int count)> backward;
  std::function<std::string(int count)> down;
  std::function<std::string(int count)> up;
  // To the first column of the cursor's row, and to the top left; empty when the terminal has
  // none.
  std::string carriageReturn;
  std::string home;
  // Blanks count cells from the cursor on, without moving it; empty when the terminal cannot.
  std::function<std::string(int count)> eraseAhead;

  std::string normal;  // every attribute off, the terminal's own colours
  std::string bold, blink, reverse;
  std::array<std::string, 16> foreground;  // by ANSI colour number; empty without colours
  std::array<std::string, 8> background;

  // The same codes as the numbers of one "ESC [ n ; n ... m" sequence, when all of them are of
  // that form: several of them then go out as one sequence.
  struct AttributeNumbers {
    std::string normal, bold, blink, reverse;
    std::array<std::string, 16> foreground;
    std::array<std::string, 8> background;
  };
  std::optional<AttributeNumbers> attributeNumbers;

  std::string clear;  // clears the screen and puts the cursor at the top left
  // Clearing fills with the background colour set at the time (else with the terminal's own).
  bool clearUsesBackground = false;
  // Writing the last column of the last line scrolls the screen (auto margins without the delayed
  // wrap); autoWrapOff and autoWrapOn then let that cell be written, when the terminal has them.
  bool lastCellScrolls = false;
  // A glyph written after one in the last column goes to the first column of the next line (auto
  // margins).
  bool autoMargins = false;
  std::string autoWrapOff, autoWrapOn;

  std::string enterFullScreen, leaveFullScreen;  // the alternate screen, when there is one
  std::string cursorHidden, cursorNormal, cursorVeryVisible;
  std::string cursorStyle, cursorStyleReset;  // DECSCUSR and its reset: terminfo forms, unexpanded
  std::string ringBell;
};

// The codes of the terminal named by TERM, read from its terminfo entry. False, with the reason in
// error, when the terminal is not known or cannot place its cursor. A line feed or carriage return
// is taken as a move only where the output's terminal settings send it unchanged (the screen's raw
// mode does).
bool LoadTerminalCodes(int outputFd, TerminalCodes& codes, std::string& error);
// A cursor style by its DECSCUSR number through the terminal's own capability; empty without one.
std::string CursorStyleCode(const TerminalCodes& codes, int style);
// Frees what LoadTerminalCodes took from the terminfo library.
void UnloadTerminalCodes();

}  // namespace platform
