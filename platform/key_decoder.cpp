#include "platform/key_decoder.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace platform {
namespace {

constexpr char kEsc = '\x1B';
// A sequence longer than this is no key of any terminal: it is dropped rather than waited for.
constexpr size_t kLongestSequence = 32;

// The scan codes of an extended key alone and with each modifier, as the PC keyboard gives them.
struct Extended {
  uint8_t plain, shift, ctrl, alt;
};

constexpr Extended kUp{scan::kUp, scan::kUp, scan::kCtrlUp, 152};
constexpr Extended kDown{scan::kDown, scan::kDown, scan::kCtrlDown, 160};
constexpr Extended kLeft{scan::kLeft, scan::kLeft, scan::kCtrlLeft, 155};
constexpr Extended kRight{scan::kRight, scan::kRight, scan::kCtrlRight, 157};
constexpr Extended kHome{scan::kHome, scan::kHome, scan::kCtrlHome, 151};
constexpr Extended kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, 159};
constexpr Extended kPgUp{scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, 153};
constexpr Extended kPgDn{scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, 161};
constexpr Extended kIns{scan::kIns, scan::kIns, scan::kCtrlIns, 162};
constexpr Extended kDel{scan::kDel, scan::kDel, scan::kCtrlDel, 163};

constexpr Extended FunctionKey(int n) {  // F1-F12
  if (n == 11) return {scan::kF11, 135, 137, 139};
  if (n == 12) return {scan::kF12, 136, 138, 140};
  auto i = static_cast<uint8_t>(n - 1);
  return {static_cast<uint8_t>(scan::kF1 + i), static_cast<uint8_t>(scan::kShiftF1 + i),
          static_cast<uint8_t>(scan::kCtrlF1 + i), static_cast<uint8_t>(scan::kAltF1 + i)};
}

enum class Modifier { kNone, kShift, kAlt, kCtrl };

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl). Ctrl wins over Alt over Shift, as
// the PC keyboard has one code per key and modifier.
Modifier ModifierOf(int parameter) {
  if (parameter < 2) return Modifier::kNone;
  int bits = parameter - 1;
  if (bits & 4) return Modifier::kCtrl;
  if (bits & 2) return Modifier::kAlt;
  if (bits & 1) return Modifier::kShift;
  return Modifier::kNone;
}

KeyPress With(const Extended& key, Modifier modifier) {
  switch (modifier) {
    case Modifier::kShift: return ExtendedKey(key.shift);
    case Modifier::kCtrl: return ExtendedKey(key.ctrl);
    case Modifier::kAlt: return ExtendedKey(key.alt);
    case Modifier::kNone: break;
  }
  return ExtendedKey(key.plain);
}

// The key of a "ESC [ n ~" sequence by its number n.
std::optional<Extended> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;  // 1 tmux, screen, Linux console; 7 rxvt
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;   // 4 tmux, screen, Linux console; 8 rxvt
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(n - 11);
    case 23: return FunctionKey(11);
    case 24: return FunctionKey(12);
    default: return std::nullopt;
  }
}

// The key of a final letter shared by CSI and SS3 sequences (arrows, Home, End, F1-F4).
std::optional<Extended> LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return std::nullopt;
  }
}

// Numbers of a parameter text "15;5" (an empty number counts as 0).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
    } else {
      return {};  // private forms ("<", "?", ...) are answers and mouse reports, never keys
    }
  }
  return numbers;
}

int ModifierParameter(const std::vector<int>& numbers) { return numbers.size() >= 2 ? numbers[1] : 0; }

std::optional<KeyPress> CsiKey(std::string_view parameters, char final) {
  std::vector<int> numbers = Parameters(parameters);
  if (numbers.empty()) return std::nullopt;
  Modifier modifier = ModifierOf(ModifierParameter(numbers));
  switch (final) {
    case '~':
    case '^':  // rxvt: with Ctrl
    case '$':  // rxvt: with Shift
      if (auto key = TildeKey(numbers[0])) {
        if (final == '^') modifier = Modifier::kCtrl;
        if (final == '$') modifier = Modifier::kShift;
        return With(*key, modifier);
      }
      return std::nullopt;
    case 'Z':
      return ExtendedKey(scan::kShiftTab);
    case 'a': return With(kUp, Modifier::kShift);  // rxvt: Shift+arrows
    case 'b': return With(kDown, Modifier::kShift);
    case 'c': return With(kRight, Modifier::kShift);
    case 'd': return With(kLeft, Modifier::kShift);
    default:
      if (auto key = LetterKey(final)) return With(*key, modifier);
      return std::nullopt;
  }
}

std::optional<KeyPress> Ss3Key(std::string_view parameters, char final) {
  std::vector<int> numbers = Parameters(parameters);
  if (numbers.empty()) return std::nullopt;
  // Some terminals send the modifier alone ("ESC O 5 P"), others as "1;5".
  Modifier modifier = ModifierOf(numbers.size() >= 2 ? numbers[1] : numbers[0]);
  switch (final) {
    case 'a': return With(kUp, Modifier::kCtrl);  // rxvt: Ctrl+arrows
    case 'b': return With(kDown, Modifier::kCtrl);
    case 'c': return With(kRight, Modifier::kCtrl);
    case 'd': return With(kLeft, Modifier::kCtrl);
    case 'M': return KeyForChar(13);  // keypad Enter
    default: break;
  }
  if (final >= 'j' && final <= 'y') {
    // The keypad in application mode: * + , - . / and the digits.
    constexpr std::string_view kKeypad = "*+,-./0123456789";
    return KeyForChar(static_cast<uint8_t>(kKeypad[static_cast<size_t>(final - 'j')]));
  }
  if (auto key = LetterKey(final)) return With(*key, modifier);
  return std::nullopt;
}

// The key of one control byte or printable ASCII character.
std::optional<KeyPress> AsciiKey(uint8_t byte) {
  if (byte == '\r' || byte == '\n') return KeyForChar(13);
  if (byte == 0x7F || byte == 0x08) return KeyForChar(8);
  if (byte == 0) return std::nullopt;
  return KeyForChar(byte);
}

// One decoded piece of the input: how many bytes it takes and its key, if any.
struct Token {
  bool complete = false;  // false: the bytes so far begin a longer piece
  size_t length = 0;
  std::optional<KeyPress> key;
};

Token Done(size_t length, std::optional<KeyPress> key) { return Token{true, length, key}; }
constexpr Token kNeedMore{};

// "ESC [ ...": parameters, then a final byte. The Linux console's F1-F5 are "ESC [ [ A".."E".
Token Csi(std::string_view s) {
  if (s.size() < 3) return kNeedMore;
  if (s[2] == '[') {
    if (s.size() < 4) return kNeedMore;
    char final = s[3];
    if (final >= 'A' && final <= 'E') return Done(4, With(FunctionKey(final - 'A' + 1), Modifier::kNone));
    return Done(4, std::nullopt);
  }
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3F) ++i;
  std::string_view parameters = s.substr(2, i - 2);
  // rxvt ends Shift keys with "$", which is otherwise an intermediate byte.
  if (i < s.size() && s[i] == '$') return Done(i + 1, CsiKey(parameters, '$'));
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) ++i;
  if (i >= s.size()) return s.size() > kLongestSequence ? Done(s.size(), std::nullopt) : kNeedMore;
  char final = s[i];
  if (final < 0x40 || final > 0x7E) return Done(i, std::nullopt);  // broken: drop what came before
  return Done(i + 1, CsiKey(parameters, final));
}

// "ESC O [parameters] final".
Token Ss3(std::string_view s) {
  if (s.size() < 3) return kNeedMore;
  size_t i = 2;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) return s.size() > kLongestSequence ? Done(s.size(), std::nullopt) : kNeedMore;
  char final = s[i];
  if (final < 0x40 || final > 0x7E) return Done(i, std::nullopt);
  return Done(i + 1, Ss3Key(s.substr(2, i - 2), final));
}

Token Escape(std::string_view s) {
  if (s.size() < 2) return kNeedMore;
  char next = s[1];
  if (next == '[') return Csi(s);
  if (next == 'O') return Ss3(s);
  if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') || (next >= '0' && next <= '9')) {
    return Done(2, AltKey(next));
  }
  // Esc followed by anything else (another Esc, a control key, a character) is Esc, then that key.
  return Done(1, KeyForChar(27));
}

Token Utf8(std::string_view s) {
  auto lead = static_cast<uint8_t>(s[0]);
  size_t length = 0;
  char32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return Done(1, std::nullopt);  // not the start of a character
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= s.size()) return kNeedMore;
    auto byte = static_cast<uint8_t>(s[i]);
    if ((byte & 0xC0) != 0x80) return Done(i, std::nullopt);
    code = (code << 6) | (byte & 0x3F);
  }
  if (auto byte = UnicodeToCp437(code)) return Done(length, KeyForChar(*byte));
  return Done(length, std::nullopt);
}

Token NextToken(std::string_view s) {
  auto first = static_cast<uint8_t>(s[0]);
  if (first == kEsc) return Escape(s);
  if (first < 0x80) return Done(1, AsciiKey(first));
  return Utf8(s);
}

// What held bytes that never completed stand for once their wait is over.
Token Expired(std::string_view s) {
  if (s.size() == 1 && s[0] == kEsc) return Done(1, KeyForChar(27));
  if (s.size() == 2 && s[0] == kEsc && s[1] == 'O') return Done(2, AltKey('O'));
  return Done(s.size(), std::nullopt);
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  if (bytes.empty()) return;
  held_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false);
}

void KeyDecoder::Expire(int64_t nowMs) {
  auto deadline = Deadline();
  if (deadline && nowMs >= *deadline) Decode(true);
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (held_.empty()) return std::nullopt;
  bool loneEsc = held_.size() == 1 && held_[0] == kEsc;
  return lastByteMs_ + (loneEsc ? kEscDelayMs : kSequenceDelayMs);
}

std::optional<KeyPress> KeyDecoder::Next() {
  if (keys_.empty()) return std::nullopt;
  KeyPress key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Decode(bool expired) {
  size_t at = 0;
  while (at < held_.size()) {
    std::string_view rest = std::string_view(held_).substr(at);
    Token token = NextToken(rest);
    if (!token.complete) {
      if (!expired) break;
      token = Expired(rest);
    }
    if (token.key) keys_.push_back(*token.key);
    at += token.length;
  }
  held_.erase(0, at);
}

}  // namespace platform
