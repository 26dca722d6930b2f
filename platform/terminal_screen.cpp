#include "platform/terminal_screen.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <string_view>
#include <vector>

#include "platform/terminal_signals.h"

namespace platform {
namespace {

constexpr std::string_view kTooSmall = "Please make this terminal at least 80 columns wide and 25 lines high.";

// DECSCUSR cursor styles. The PC's cursor blinks: a full block (insert mode) is shown as a block,
// the lower half (overwrite mode) and the two-line normal cursor as an underline.
constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

// Writes all of the text; a signal or a full terminal buffer only delays it. Stops when the
// terminal has gone.
void WriteRaw(std::string_view text) {
  while (!text.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&out, 1, 1000) >= 0) continue;
    }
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
  if (started_) return true;
  if (::tcgetattr(STDIN_FILENO, &saved_) != 0) {
    error = "cannot read the settings of the terminal";
    return false;
  }
  // The glyphs go out as UTF-8. Only the character type is taken from the user's locale: number
  // formats stay those of the C library's default, which the programs' pictures expect.
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");

  // Raw mode in full: no flow control (Ctrl+S, Ctrl+Q), no signal keys (Ctrl+C), no literal-next
  // (Ctrl+V), no CR/LF translation either way, so that a line feed or carriage return sent is a
  // cursor move of one byte. Set before the terminal's codes are read, which take those moves only
  // from a terminal that sends them unchanged.
  termios modes = saved_;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK | INPCK);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR | OCRNL | ONOCR | ONLRET);
  modes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | ECHONL | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);

  if (!LoadTerminalCodes(STDOUT_FILENO, codes_, error)) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    return false;
  }
  started_ = true;
  ReadSize();

  // What a crash handler writes to give the terminal back, made now while it is safe to.
  std::string reset = codes_.cursorStyleReset + codes_.normal + codes_.cursorNormal;
  if (codes_.lastCellScrolls) reset += codes_.autoWrapOn;
  reset += codes_.leaveFullScreen.empty() ? "\r\n" : codes_.leaveFullScreen;
  SetTerminalRestore(saved_, reset);

  WriteRaw(codes_.enterFullScreen + codes_.normal);
  state_ = {};
  redrawAll_ = true;
  messageShown_ = false;
  cursorVisibility_ = -1;
  cursorShape_ = -1;
  return true;
}

void TerminalScreen::Stop() {
  if (!started_) return;
  std::string out = codes_.normal;
  if (cursorShape_ >= 0) out += codes_.cursorStyleReset;
  if (cursorVisibility_ != 1) out += codes_.cursorNormal;
  if (codes_.leaveFullScreen.empty()) {
    // Without a screen of its own the program's last screen stays; the shell goes on below it.
    out += codes_.moveTo(codes_.height - 1, 0) + "\r\n";
  } else {
    out += codes_.leaveFullScreen;
  }
  WriteRaw(out);
  ::tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
  ClearTerminalRestore();
  UnloadTerminalCodes();
  started_ = false;
}

void TerminalScreen::ReadSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    codes_.height = size.ws_row;
    codes_.width = size.ws_col;
  }
}

bool TerminalScreen::TooSmall() const { return started_ && (codes_.height < kRows || codes_.width < kColumns); }

void TerminalScreen::Resized() {
  if (!started_) return;
  ReadSize();
  redrawAll_ = true;
  messageShown_ = false;
}

void TerminalScreen::ShowTooSmall() {
  if (messageShown_) return;
  std::string out = codes_.normal + codes_.clear;
  int row = 0;
  for (const std::string& line : WrapWords(kTooSmall, static_cast<size_t>(std::max(codes_.width, 1)))) {
    if (row >= codes_.height) break;
    out += codes_.moveTo(row++, 0);
    out += line.substr(0, static_cast<size_t>(codes_.width));
  }
  out += codes_.cursorHidden;
  WriteRaw(out);
  state_ = {};
  cursorVisibility_ = 0;
  messageShown_ = true;
  redrawAll_ = true;
}

void TerminalScreen::Show(const VideoPage& page, const Cursor& cursor) {
  if (!started_) return;
  if (TooSmall()) {
    ShowTooSmall();
    return;
  }
  messageShown_ = false;
  std::string out = redrawAll_ ? PlanRedraw(codes_, page, state_) : PlanUpdate(codes_, shown_, page, state_);
  shown_ = page;
  redrawAll_ = false;
  ShowCursor(cursor, out);
  WriteRaw(out);
}

void TerminalScreen::ShowCursor(const Cursor& cursor, std::string& out) {
  int row = std::clamp(cursor.row, 1, kRows) - 1;
  int col = std::clamp(cursor.col, 1, kColumns) - 1;  // column 81 is shown at column 80
  bool visible = cursor.visible && cursor.startLine <= cursor.endLine;
  int shape = cursor.endLine - cursor.startLine + 1 > 4 ? kBlinkingBlock : kBlinkingUnderline;
  out += PlanCursorMove(codes_, shown_, row, col, state_);
  bool styled = !codes_.cursorStyle.empty();
  int visibility = !visible ? 0 : (!styled && shape == kBlinkingBlock && !codes_.cursorVeryVisible.empty() ? 2 : 1);
  if (visibility != cursorVisibility_) {
    out += visibility == 0 ? codes_.cursorHidden : visibility == 2 ? codes_.cursorVeryVisible : codes_.cursorNormal;
    cursorVisibility_ = visibility;
  }
  if (visible && styled && shape != cursorShape_) {
    out += CursorStyleCode(codes_, shape);
    cursorShape_ = shape;
  }
}

void TerminalScreen::Bell() {
  if (started_) WriteRaw(codes_.ringBell);
}

}  // namespace platform
