/*
 * Turns typed characters and written key names into BIOS pairs of character code and scan code.
 * NamedKey lowercases a name, tries the Alt, Ctrl and function key patterns in turn, and falls
 * back to a table of fixed names. Alt names go on to AltKey and Ctrl names to KeyForChar, which
 * both look letters up in the same scan table. Nothing here changes state, so calls may come in
 * any order.
 */
#include "platform/keys.h"

#include <array>
#include <string>

namespace platform {
namespace {

// Scan codes of the letter keys A-Z.
constexpr std::array<uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Scan codes of the digit keys 1-9, 0.
constexpr std::array<uint8_t, 10> kDigitScan = {11, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // '0'..'9'

// The two characters of one key share its code, so '!' gives 2 just as '1' does. 0 means no key
// was found, which KeyForChar replaces.
uint8_t PunctuationScan(char c) {
  switch (c) {
    case '!': return 2;
    case '@': return 3;
    case '#': return 4;
    case '$': return 5;
    case '%': return 6;
    case '^': return 7;
    case '&': return 8;
    case '*': return 9;
    case '(': return 10;
    case ')': return 11;
    case '-': case '_': return 12;
    case '=': case '+': return 13;
    case '[': case '{': return 26;
    case ']': case '}': return 27;
    case ';': case ':': return 39;
    case '\'': case '"': return 40;
    case '`': case '~': return 41;
    case '\\': case '|': return 43;
    case ',': case '<': return 51;
    case '.': case '>': return 52;
    case '/': case '?': return 53;
    case ' ': return scan::kSpace;
    default: return 0;
  }
}

// Folds only A-Z, whatever the locale; other bytes pass through unchanged.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// The order of the tests matters: 8, 9 and 13 also lie in the Ctrl+letter range 1-26, so they must
// be caught before it. Ctrl+M therefore gives the same pair as Enter.
KeyPress KeyForChar(uint8_t ascii) {
  KeyPress key{ascii, 0};
  if (ascii >= 'a' && ascii <= 'z') {
    key.scan = kLetterScan[ascii - 'a'];
  } else if (ascii >= 'A' && ascii <= 'Z') {
    key.scan = kLetterScan[ascii - 'A'];
  } else if (ascii >= '0' && ascii <= '9') {
    key.scan = kDigitScan[ascii - '0'];
  } else if (ascii == 13) {
    key.scan = scan::kEnter;
  } else if (ascii == 27) {
    key.scan = scan::kEsc;
  } else if (ascii == 8 || ascii == 127) {
    key.scan = scan::kBackspace;
  } else if (ascii == 9) {
    key.scan = scan::kTab;
  } else if (ascii >= 1 && ascii <= 26) {
    key.scan = kLetterScan[ascii - 1];  // Ctrl+letter
  } else if (ascii < 128) {
    key.scan = PunctuationScan(static_cast<char>(ascii));
  }
  // Bytes 128-255 come from Alt+keypad entry: the BIOS gives scan code 0. A zero pair would read as
  // no key, so they carry a scan code of their own that no program tests.
  if (key.scan == 0) key.scan = 0xFF;
  return key;
}

std::optional<KeyPress> AltKey(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter >= 'A' && letter <= 'Z') return ExtendedKey(kLetterScan[letter - 'A']);
  // Alt+digit has codes of its own, not those in kDigitScan: '3' gives 120 + 2 = 122, and '0'
  // follows '9' (128) as 129.
  if (letter >= '1' && letter <= '9') return ExtendedKey(static_cast<uint8_t>(120 + letter - '1'));
  if (letter == '0') return ExtendedKey(129);
  return std::nullopt;
}

std::optional<KeyPress> NamedKey(std::string_view name) {
  std::string lower = Lower(name);
  if (lower.size() == 6 && lower.starts_with("alt+")) return AltKey(lower[4]);
  if (lower.size() == 5 && lower.starts_with("alt+")) return AltKey(lower[4]);
  if (lower.size() == 6 && lower.starts_with("ctrl+") && lower[5] >= 'a' && lower[5] <= 'z') {
    // Ctrl+Q becomes 17, and KeyForChar then finds scan code 16 at index 16 of the letter table.
    return KeyForChar(static_cast<uint8_t>(lower[5] - 'a' + 1));
  }
  if (lower.size() >= 2 && lower[0] == 'f' && lower.find_first_not_of("0123456789", 1) == std::string::npos) {
    int n = std::stoi(lower.substr(1));
    // F10 gives 59 + 10 - 1 = 68. F11 and F12 don't continue that run, so they are tested
    // separately; F0 or F13 is no key.
    if (n >= 1 && n <= 10) return ExtendedKey(static_cast<uint8_t>(scan::kF1 + n - 1));
    if (n == 11) return ExtendedKey(scan::kF11);
    if (n == 12) return ExtendedKey(scan::kF12);
    return std::nullopt;
  }
  struct Named {
    const char* name;
    KeyPress key;
  };
  // Names here must be in lower case, since they are compared with the lowercased input; a capital
  // would never match.
  static const Named kNames[] = {
      {"enter", {13, scan::kEnter}},      {"esc", {27, scan::kEsc}},
      {"tab", {9, scan::kTab}},           {"backspace", {8, scan::kBackspace}},
      {"space", {32, scan::kSpace}},      {"shifttab", ExtendedKey(scan::kShiftTab)},
      {"up", ExtendedKey(scan::kUp)},     {"down", ExtendedKey(scan::kDown)},
      {"left", ExtendedKey(scan::kLeft)}, {"right", ExtendedKey(scan::kRight)},
      {"home", ExtendedKey(scan::kHome)}, {"end", ExtendedKey(scan::kEnd)},
      {"pgup", ExtendedKey(scan::kPgUp)}, {"pgdn", ExtendedKey(scan::kPgDn)},
      {"ins", ExtendedKey(scan::kIns)},   {"del", ExtendedKey(scan::kDel)},
      {"ctrlleft", ExtendedKey(scan::kCtrlLeft)},   {"ctrlright", ExtendedKey(scan::kCtrlRight)},
      {"ctrlend", ExtendedKey(scan::kCtrlEnd)},     {"ctrlhome", ExtendedKey(scan::kCtrlHome)},
      {"ctrlpgup", ExtendedKey(scan::kCtrlPgUp)},   {"ctrlpgdn", ExtendedKey(scan::kCtrlPgDn)},
  };
  for (const Named& n : kNames) {
    if (lower == n.name) return n.key;
  }
  return std::nullopt;
}

}  // namespace platform
