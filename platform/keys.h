// BIOS key pairs of the PC keyboard (US layout), and their one-number key codes.
//
// The programs test one integer per key: the character code for an ordinary key, the negative scan
// code for an extended key (character code 0): F1 -59 ... F10 -68, Up -72, Alt+I -23.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace platform {

namespace scan {
constexpr uint8_t kEsc = 0x01, kBackspace = 0x0E, kTab = 0x0F, kEnter = 0x1C, kSpace = 0x39;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68, kF11 = 133, kF12 = 134;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                  kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kShiftF1 = 84;  // Shift+F1..F10 are 84-93
constexpr uint8_t kCtrlF1 = 94;   // Ctrl+F1..F10 are 94-103
constexpr uint8_t kAltF1 = 104;   // Alt+F1..F10 are 104-113
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119,
                  kCtrlPgUp = 132;
constexpr uint8_t kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146, kCtrlDel = 147;
}  // namespace scan

// The pair the BIOS gives for a typed character byte (letters, digits, punctuation, control
// characters such as Ctrl+S = 19, Enter = 13, Esc = 27, Backspace = 8, and bytes 128-255).
KeyPress KeyForChar(uint8_t ascii);
// An extended key (character code 0) with this scan code.
constexpr KeyPress ExtendedKey(uint8_t scanCode) { return KeyPress{0, scanCode}; }
// Alt with a letter or digit: an extended key whose scan code is that of the letter's key.
std::optional<KeyPress> AltKey(char letter);

// The one-number key code of a pair: the character code, or minus the scan code for extended keys.
constexpr int KeyCode(KeyPress key) { return key.ascii != 0 ? key.ascii : -static_cast<int>(key.scan); }

// A key by its name as tests and the docs write it: "F1", "Enter", "Esc", "Up", "PgDn", "CtrlLeft",
// "ShiftTab", "Alt+I", "Ctrl+Q", ... Nothing for an unknown name.
std::optional<KeyPress> NamedKey(std::string_view name);

}  // namespace platform
