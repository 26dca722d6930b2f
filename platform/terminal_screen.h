// The video page on a real terminal, written with the terminal's own control strings (its
// terminfo entry, terminal_codes.h).
//
// The terminal is in raw mode: no flow control, no signal keys, no CR/LF translation, so Ctrl+S,
// Ctrl+Q, Ctrl+C and Ctrl+V reach the program as keys (the platform reads them itself). `Show`
// brings the terminal up to date with the page: only the cells that changed since the last time
// are sent, each code page 437 byte as its Unicode glyph (control codes as their screen glyphs,
// never raw) in the PC colours, with a colour code only where the colours change and a cursor move
// only where the changed cells are not side by side (terminal_update.h). The page sits at the top
// left of a larger terminal; a terminal smaller than 80 x 25 shows a message asking for that size
// instead, until it is resized.
#pragma once

#include <termios.h>

#include <string>

#include "platform/platform.h"
#include "platform/terminal_codes.h"
#include "platform/terminal_update.h"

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
  void ReadSize();
  void ShowTooSmall();
  void ShowCursor(const Cursor& cursor, std::string& out);

  bool started_ = false;
  termios saved_{};
  TerminalCodes codes_;
  TerminalState state_;
  VideoPage shown_{};
  bool redrawAll_ = true;
  bool messageShown_ = false;
  int cursorVisibility_ = -1;
  int cursorShape_ = -1;
};

}  // namespace platform
