// Terminal bytes to BIOS keys.
//
// A terminal sends ordinary characters as UTF-8 and every other key as a control byte or an escape
// sequence, and the sequences differ between terminals. The decoder knows the common families:
//  - xterm and its descendants: ESC O P..S (F1-F4), ESC [ 15~ .. ESC [ 24~ (F5-F12), ESC [ A..D
//    and ESC O A..D (arrows), ESC [ H / F and ESC O H / F (Home, End), modifiers as in
//    ESC [ 1;5D (Ctrl+Left) and ESC [ 15;2~ (Shift+F5), ESC [ Z (Shift+Tab);
//  - tmux and screen: ESC [ 1~ (Home), ESC [ 4~ (End), ESC [ 2~ / 3~ / 5~ / 6~;
//  - the Linux console: ESC [ [ A..E (F1-F5);
//  - rxvt: ESC [ 7~ / 8~ (Home, End), ESC [ 11~ .. 14~ (F1-F4), Ctrl with "^" instead of "~",
//    ESC O a..d (Ctrl+arrows).
// ESC followed by a letter or digit is that key with Alt (Alt+I is -23). A lone ESC is the Esc key
// once no further byte has come for a short delay; the rest of a sequence that has begun is waited
// for longer, so a sequence is never split into stray keys. UTF-8 characters become code page 437
// bytes ("é" is 130); characters the code page lacks are dropped, and so are sequences of no key
// the programs know.
//
// The decoder is pure: the caller reads the terminal, feeds the bytes with the time they came, and
// asks it to decide what is held when its deadline has passed. Decoded keys wait in a queue, so a
// key pressed while a report prints is taken whole.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace platform {

class KeyDecoder {
 public:
  // How long a lone ESC waits for a following byte before it is the Esc key.
  static constexpr int64_t kEscDelayMs = 35;
  // How long the rest of a begun sequence or UTF-8 character is waited for.
  static constexpr int64_t kSequenceDelayMs = 300;

  // Adds bytes that came from the terminal at nowMs; every key they complete is queued.
  void Feed(std::string_view bytes, int64_t nowMs);
  // Decides the bytes held once their deadline has passed: a lone ESC becomes Esc, ESC O becomes
  // Alt+O, the start of a sequence or character that never completed is dropped.
  void Expire(int64_t nowMs);
  // When the bytes held must be decided; nothing when no byte is held.
  std::optional<int64_t> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  // Takes the oldest decoded key.
  std::optional<KeyPress> Next();

 private:
  void Decode(bool expired);

  std::string held_;
  int64_t lastByteMs_ = 0;
  std::deque<KeyPress> keys_;
};

}  // namespace platform
