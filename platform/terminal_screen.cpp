#include "platform/terminal_screen.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_signals.h"

// Last: its function-like macros (move, erase, ...) must not meet the standard headers.
#include <curses.h>

namespace platform {
namespace {

constexpr std::string_view kTooSmall = "Please make this terminal at least 80 columns wide and 25 lines high.";

// DECSCUSR cursor styles. The PC's cursor blinks: a full block (insert mode) is shown as a block,
// the lower half (overwrite mode) and the two-line normal cursor as an underline.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

void WriteRaw(std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, text.data(), text.size());
    if (put <= 0) return;
    text.remove_prefix(static_cast<size_t>(put));
  }
}

// The text cut into lines of at most width characters at blanks.
std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines{""};
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    std::string_view word = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.emplace_back(word);
    } else {
      if (!line.empty()) line += ' ';
      line += word;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return lines;
}

}  // namespace

bool TerminalScreen::Start(std::string& error) {
  if (screen_ != nullptr) return true;
  if (::tcgetattr(STDIN_FILENO, &saved_) != 0) {
    error = "cannot read the settings of the terminal";
    return false;
  }
  // The glyphs go out as UTF-8. Only the character type is taken from the user's locale: number
  // formats stay those of the C library's default, which the programs' pictures expect.
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    error = std::string("the terminal type \"") + (term != nullptr ? term : "") + "\" is not known";
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);  // keys waiting never cut a screen update short
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);

  // Raw mode in full: no flow control (Ctrl+S, Ctrl+Q), no signal keys (Ctrl+C), no literal-next
  // (Ctrl+V), no CR/LF translation.
  termios modes{};
  ::tcgetattr(STDIN_FILENO, &modes);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK | INPCK);
  modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | ECHONL | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();

  SetUpColours();
  cursorStyle_ = Capability("Ss");

  // What a crash handler writes to give the terminal back, made now while it is safe to.
  std::string reset;
  if (!cursorStyle_.empty()) reset += Capability("Se");
  reset += Capability("sgr0");
  reset += Capability("cnorm");
  std::string leave = Capability("rmcup");
  reset += leave.empty() ? "\r\n" : leave;
  SetTerminalRestore(saved_, reset);

  erase();
  redrawAll_ = true;
  messageShown_ = false;
  cursorVisibility_ = -1;
  cursorShape_ = -1;
  return true;
}

void TerminalScreen::Stop() {
  if (screen_ == nullptr) return;
  endwin();
  if (!cursorStyle_.empty()) WriteRaw(Capability("Se"));
  delscreen(screen_);
  screen_ = nullptr;
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  ClearTerminalRestore();
}

void TerminalScreen::SetUpColours() {
  colours_ = ColourMode::kNone;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 1 + 16 * 8) {
    colours_ = ColourMode::kSixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8) {
    colours_ = ColourMode::kEight;
  } else {
    return;
  }
  // Pair 0, which also fills a terminal larger than the page, is light grey on black.
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  int foregrounds = colours_ == ColourMode::kSixteen ? 16 : 8;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      short pair = PairOf(foreground, background);
      if (pair != 0) init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
    }
  }
}

short TerminalScreen::PairOf(int foreground, int background) const {
  if (colours_ == ColourMode::kSixteen) return static_cast<short>(1 + background * 16 + foreground);
  if (colours_ == ColourMode::kNone) return 0;
  // Eight colours: 64 pairs, pair 0 being white on black; black on black takes its number.
  int index = background * 8 + foreground;
  if (index == COLOR_WHITE) return 0;
  if (index == 0) return COLOR_WHITE;
  return static_cast<short>(index);
}

bool TerminalScreen::TooSmall() const { return screen_ != nullptr && (LINES < kRows || COLS < kColumns); }

void TerminalScreen::Resized() {
  if (screen_ == nullptr) return;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  erase();
  clearok(curscr, TRUE);
  redrawAll_ = true;
  messageShown_ = false;
}

void TerminalScreen::ShowTooSmall() {
  if (messageShown_) return;
  erase();
  attrset(A_NORMAL);
  int row = 0;
  for (const std::string& line : WrapWords(kTooSmall, static_cast<size_t>(std::max(COLS, 1)))) {
    if (row >= LINES) break;
    mvaddnstr(row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  cursorVisibility_ = 0;
  refresh();
  messageShown_ = true;
  redrawAll_ = true;
}

void TerminalScreen::Show(const VideoPage& page, const Cursor& cursor) {
  if (screen_ == nullptr) return;
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  if (messageShown_) {
    erase();
    messageShown_ = false;
    redrawAll_ = true;
  }
  int colourCount = colours_ == ColourMode::kSixteen ? 16 : colours_ == ColourMode::kEight ? 8 : 0;
  std::array<cchar_t, kColumns> run{};
  for (int row = 0; row < kRows; ++row) {
    int col = 0;
    while (col < kColumns) {
      auto at = [&](int c) { return static_cast<size_t>((row * kColumns + c) * 2); };
      auto changed = [&](int c) {
        return redrawAll_ || page[at(c)] != shown_[at(c)] || page[at(c) + 1] != shown_[at(c) + 1];
      };
      if (!changed(col)) {
        ++col;
        continue;
      }
      int start = col;
      int length = 0;
      for (; col < kColumns && changed(col); ++col) {
        wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(page[at(col)])), L'\0'};
        CellColours shown = ColoursOf(page[at(col) + 1], colourCount);
        attr_t attributes = A_NORMAL;
        if (shown.bold) attributes |= A_BOLD;
        if (shown.blink) attributes |= A_BLINK;
        if (shown.reverse) attributes |= A_REVERSE;
        setcchar(&run[static_cast<size_t>(length++)], glyph, attributes, PairOf(shown.foreground, shown.background),
                 nullptr);
      }
      // Written in place: the cursor does not move, so the last cell of row 25 never scrolls.
      mvadd_wchnstr(row, start, run.data(), length);
    }
  }
  shown_ = page;
  redrawAll_ = false;
  ShowCursor(cursor);
}

void TerminalScreen::ShowCursor(const Cursor& cursor) {
  int row = std::clamp(cursor.row, 1, kRows) - 1;
  int col = std::clamp(cursor.col, 1, kColumns) - 1;  // column 81 is shown at column 80
  bool visible = cursor.visible && cursor.startLine <= cursor.endLine;
  int shape = cursor.endLine - cursor.startLine + 1 > 4 ? kBlinkingBlock : kBlinkingUnderline;
  move(row, col);
  refresh();
  int visibility = !visible ? 0 : (cursorStyle_.empty() && shape == kBlinkingBlock ? 2 : 1);
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
  if (visible && !cursorStyle_.empty() && shape != cursorShape_) {
    if (const char* style = tiparm(cursorStyle_.c_str(), shape)) WriteRaw(style);
    cursorShape_ = shape;
  }
}

void TerminalScreen::Bell() {
  if (screen_ != nullptr) beep();
}

}  // namespace platform
