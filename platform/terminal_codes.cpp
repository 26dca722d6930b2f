#include "platform/terminal_codes.h"

#include <termios.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

// Last: its capability macros (lines, columns, bell, ...) must not meet the standard headers.
#include <curses.h>
#include <term.h>

namespace platform {
namespace {

// The text without its padding delays ("$<5>"), which are for the terminal library's output
// routine and never meant to be sent.
std::string WithoutPadding(std::string text) {
  for (size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

// A string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(value);
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

// A capability with its parameters filled in.
std::string Expand(const std::string& form, long first, long second = 0) {
  const char* done = tiparm(form.c_str(), first, second);
  return done != nullptr ? WithoutPadding(done) : std::string();
}

// The numbers of an attribute code "ESC [ n ; n ... m"; nothing when it has another form. The
// character set choice that some terminals put before or after their "all off" (ESC ( B, SI) is
// left out: the page is written in UTF-8 and never changes character sets, and the screen's start
// sends the whole "all off" once.
std::optional<std::string> AttributeNumbersOf(std::string_view code, bool allOff = false) {
  if (allOff && code.starts_with("\x1b(B")) code.remove_prefix(3);
  if (allOff && code.ends_with('\x0f')) code.remove_suffix(1);
  if (!code.starts_with("\x1b[") || !code.ends_with('m') || code.size() < 3) return std::nullopt;
  std::string_view numbers = code.substr(2, code.size() - 3);
  for (char c : numbers) {
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  }
  if (allOff) return numbers == "" || numbers == "0" ? std::optional<std::string>("0") : std::nullopt;
  if (numbers.empty()) return std::nullopt;
  return std::string(numbers);
}

std::optional<TerminalCodes::AttributeNumbers> AttributeNumbersOf(const TerminalCodes& codes) {
  TerminalCodes::AttributeNumbers numbers;
  auto take = [](const std::string& code, std::string& into, bool allOff = false) {
    if (code.empty()) return true;  // never sent
    auto found = AttributeNumbersOf(code, allOff);
    if (found) into = *found;
    return found.has_value();
  };
  if (codes.normal.empty() || !take(codes.normal, numbers.normal, true)) return std::nullopt;
  if (!take(codes.bold, numbers.bold) || !take(codes.blink, numbers.blink) || !take(codes.reverse, numbers.reverse)) {
    return std::nullopt;
  }
  for (size_t i = 0; i < 16; ++i) {
    if (!take(codes.foreground[i], numbers.foreground[i])) return std::nullopt;
  }
  for (size_t i = 0; i < 8; ++i) {
    if (!take(codes.background[i], numbers.background[i])) return std::nullopt;
  }
  return numbers;
}

// A capability with its parameters filled in, each expansion kept once made: the screen update
// asks for the same cursor moves and erases again and again, and the terminfo library's expansion
// costs far more than a look-up.
class Expansions {
 public:
  explicit Expansions(std::string form) : form_(std::move(form)) {}
  std::string operator()(long first, long second = 0) {
    auto key = (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
    auto found = done_->find(key);
    if (found == done_->end()) found = done_->emplace(key, Expand(form_, first, second)).first;
    return found->second;
  }

 private:
  std::string form_;
  // Shared by the copies that std::function makes of the one made for a capability.
  std::shared_ptr<std::unordered_map<uint64_t, std::string>> done_ =
      std::make_shared<std::unordered_map<uint64_t, std::string>>();
};

// What the terminal settings of the output do to a line feed and a carriage return on their way:
// a line feed sent as carriage return and line feed (ONLCR), a carriage return turned into a line
// feed or left out (OCRNL, ONOCR, ONLRET). Output that is not a terminal is sent as it is.
struct OutputChanges {
  bool lineFeed = false;
  bool carriageReturn = false;
};

OutputChanges OutputChangesOf(int outputFd) {
  termios modes{};
  if (::tcgetattr(outputFd, &modes) != 0 || (modes.c_oflag & OPOST) == 0) return {};
  return {(modes.c_oflag & ONLCR) != 0, (modes.c_oflag & (OCRNL | ONOCR | ONLRET)) != 0};
}

// A move by a count: the one-step code repeated where that is shorter than the code with the
// count; empty without either.
std::function<std::string(int)> CountedMove(const std::string& form, const std::string& one) {
  if (form.empty() && one.empty()) return {};
  return [expand = Expansions(form), form, one](int count) mutable {
    std::string counted = form.empty() ? std::string() : expand(count);
    if (one.empty() || (!counted.empty() && counted.size() <= one.size() * static_cast<size_t>(count))) return counted;
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += one;
    return repeated;
  };
}

// "the terminal type "NAME"", as TERM names it, for the reason a terminal cannot be used.
std::string TerminalTypeText() {
  const char* term = std::getenv("TERM");
  return std::string("the terminal type \"") + (term != nullptr ? term : "") + "\"";
}

}  // namespace

bool LoadTerminalCodes(int outputFd, TerminalCodes& codes, std::string& error) {
  int status = 0;
  if (setupterm(nullptr, outputFd, &status) != OK) {
    error = TerminalTypeText() + " is not known";
    return false;
  }
  std::string cup = Capability("cup");
  if (cup.empty()) {
    error = TerminalTypeText() + " cannot place its cursor";
    UnloadTerminalCodes();
    return false;
  }
  codes = TerminalCodes{};
  codes.moveTo = [expand = Expansions(cup)](int row, int col) mutable { return expand(row, col); };
  if (std::string hpa = Capability("hpa"); !hpa.empty()) {
    codes.columnTo = [expand = Expansions(hpa)](int col) mutable { return expand(col); };
  }
  if (std::string vpa = Capability("vpa"); !vpa.empty()) {
    codes.rowTo = [expand = Expansions(vpa)](int row) mutable { return expand(row); };
  }
  const OutputChanges changes = OutputChangesOf(outputFd);
  // A code made of a byte that the output would change is no move to rely on.
  auto sentAsIs = [](std::string code, char byte, bool changed) {
    return changed && code.find(byte) != std::string::npos ? std::string() : code;
  };
  codes.forward = CountedMove(Capability("cuf"), Capability("cuf1"));
  codes.backward = CountedMove(Capability("cub"), Capability("cub1"));
  codes.down = CountedMove(Capability("cud"), sentAsIs(Capability("cud1"), '\n', changes.lineFeed));
  codes.up = CountedMove(Capability("cuu"), Capability("cuu1"));
  codes.carriageReturn = sentAsIs(Capability("cr"), '\r', changes.carriageReturn);
  codes.home = Capability("home");
  if (std::string ech = Capability("ech"); !ech.empty()) {
    codes.eraseAhead = [expand = Expansions(ech)](int count) mutable { return expand(count); };
  }

  codes.normal = Capability("sgr0");
  codes.bold = Capability("bold");
  codes.blink = Capability("blink");
  codes.reverse = Capability("rev");
  std::string setaf = Capability("setaf");
  std::string setab = Capability("setab");
  int colours = tigetnum("colors");
  if (!setaf.empty() && !setab.empty() && colours >= 8) {
    codes.colourCount = colours >= 16 ? 16 : 8;
    for (int i = 0; i < codes.colourCount; ++i) codes.foreground[static_cast<size_t>(i)] = Expand(setaf, i);
    for (int i = 0; i < 8; ++i) codes.background[static_cast<size_t>(i)] = Expand(setab, i);
  }

  codes.attributeNumbers = AttributeNumbersOf(codes);

  codes.clear = Capability("clear");
  codes.clearUsesBackground = Flag("bce");
  codes.autoMargins = Flag("am");
  codes.lastCellScrolls = codes.autoMargins && !Flag("xenl");
  codes.autoWrapOff = Capability("rmam");
  codes.autoWrapOn = Capability("smam");
  codes.enterFullScreen = Capability("smcup");
  codes.leaveFullScreen = Capability("rmcup");
  codes.cursorHidden = Capability("civis");
  codes.cursorNormal = Capability("cnorm");
  codes.cursorVeryVisible = Capability("cvvis");
  codes.cursorStyle = Capability("Ss");
  codes.cursorStyleReset = Capability("Se");
  std::string bel = Capability("bel");
  codes.ringBell = bel.empty() ? std::string(1, '\a') : bel;
  return true;
}

std::string CursorStyleCode(const TerminalCodes& codes, int style) {
  if (codes.cursorStyle.empty()) return {};
  return Expand(codes.cursorStyle, style);
}

void UnloadTerminalCodes() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

}  // namespace platform
