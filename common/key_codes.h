// The one-number key codes every program of the suite tests: the character code for an ordinary
// key, minus the scan code for an extended key (character code 0). ResultKey, the field editor's
// exit keys and the menu-key reader all speak these numbers. The menu-key reader gives Esc as
// kMenuEsc (-27); the field editor and the yes/no questions give it as the character kEsc (27).
#pragma once

namespace common::key {

// Ordinary keys: their character codes.
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kSpace = 32;

// Esc as the menu-key reader reports it.
constexpr int kMenuEsc = -27;

// Extended keys: minus their scan codes.
constexpr int kShiftTab = -15;
constexpr int kF1 = -59;
constexpr int kF2 = -60;
constexpr int kF3 = -61;
constexpr int kF4 = -62;
constexpr int kF5 = -63;
constexpr int kF6 = -64;
constexpr int kF7 = -65;
constexpr int kF8 = -66;
constexpr int kF9 = -67;
constexpr int kF10 = -68;
constexpr int kHome = -71;
constexpr int kUp = -72;
constexpr int kPgUp = -73;
constexpr int kLeft = -75;
constexpr int kRight = -77;
constexpr int kEnd = -79;
constexpr int kDown = -80;
constexpr int kPgDn = -81;
constexpr int kIns = -82;
constexpr int kDel = -83;

// Alt with a letter: minus the letter key's scan code.
constexpr int kAltI = -23;
constexpr int kAltD = -32;

}  // namespace common::key
