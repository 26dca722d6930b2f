// The video page on a real terminal, through ncursesw.
//
// The terminal is in raw mode: no flow control, no signal keys, no CR/LF translation, so Ctrl+S,
// Ctrl+Q, Ctrl+C and Ctrl+V reach the program as keys (the platform reads them itself). `Show`
// brings the terminal up to date with the page: only the cells that changed since the last time
// are sent, each code page 437 byte as its Unicode glyph (control codes as their screen glyphs,
// never raw) in the PC colours. The page sits at the top left of a larger terminal; a terminal
// smaller than 80 x 25 shows a message asking for that size instead, until it is resized.
#pragma once

#include <termios.h>

#include <string>

#include "platform/platform.h"

struct screen;  // ncurses' SCREEN

namespace platform {

class TerminalScreen {
 public:
  TerminalScreen() = default;
  ~TerminalScreen() { Stop(); }
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Takes over the terminal on standard input and output. False, with the reason in error, when
  // the terminal cannot be used.
  bool Start(std::string& error);
  // Gives the terminal back as it was found; does nothing when it is not taken.
  void Stop();

  // Brings the terminal up to date with the page and the cursor.
  void Show(const VideoPage& page, const Cursor& cursor);
  // The terminal has been resized: everything is drawn again at the next `Show`.
  void Resized();
  // True while the terminal is smaller than 80 x 25 (the page cannot be shown).
  bool TooSmall() const;
  // One bell.
  void Bell();

 private:
  enum class ColourMode { kNone, kEight, kSixteen };
  void SetUpColours();
  short PairOf(int foreground, int background) const;
  void ShowTooSmall();
  void ShowCursor(const Cursor& cursor);

  screen* screen_ = nullptr;
  termios saved_{};
  ColourMode colours_ = ColourMode::kNone;
  std::string cursorStyle_;  // the terminal's "set cursor style" capability, when it has one
  VideoPage shown_{};
  bool redrawAll_ = true;
  bool messageShown_ = false;
  int cursorVisibility_ = -1;
  int cursorShape_ = -1;
};

}  // namespace platform
