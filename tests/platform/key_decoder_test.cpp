/*
 * Feeds the decoder raw terminal input and compares the keys that come out with the ones expected.
 * Time enters as a number of milliseconds passed to Feed and Expire, so waits are tested without
 * sleeping: Feed adds bytes, Expire settles what has waited too long, and Next hands out the
 * finished keys. The tests cover whole sequences from several terminals, input split across reads,
 * the wait that tells Esc from Alt, and input that is no key.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace platform {
namespace {

// A literal of its own, joined to its neighbour only after escapes are read. Written as one
// literal, "\x1Bd" would take the d as a third hex digit, so ESC "d" is needed for Alt+D.
#define ESC "\x1B"

KeyPress Named(const char* name) { return NamedKey(name).value(); }

// Takes keys until Next has none left. The tests compare the whole list, so a surplus key fails
// them just as a missing or wrong one does.
std::vector<KeyPress> Drain(KeyDecoder& decoder) {
  std::vector<KeyPress> keys;
  while (auto key = decoder.Next()) keys.push_back(*key);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  KeyPress key;
};

TEST(KeyDecoderTest, TerminalSequencesBecomeBiosKeys) {
  // In the xterm rows the number after the semicolon is one more than the modifier bits: Shift 1,
  // Alt 2, Ctrl 4. So "[15;2~" is F5 with Shift, four above kShiftF1, "[21;3~" is F10 with Alt,
  // nine above kAltF1, and "[1;5D" is Left with Ctrl.
  const Case kCases[] = {
      {"xterm F1", ESC "OP", Named("F1")},
      {"xterm F2", ESC "OQ", Named("F2")},
      {"xterm F3", ESC "OR", Named("F3")},
      {"xterm F4", ESC "OS", Named("F4")},
      {"xterm F5", ESC "[15~", Named("F5")},
      {"xterm F6", ESC "[17~", Named("F6")},
      {"xterm F7", ESC "[18~", Named("F7")},
      {"xterm F8", ESC "[19~", Named("F8")},
      {"xterm F9", ESC "[20~", Named("F9")},
      {"xterm F10", ESC "[21~", Named("F10")},
      {"xterm F11", ESC "[23~", Named("F11")},
      {"xterm F12", ESC "[24~", Named("F12")},
      {"xterm Up", ESC "[A", Named("Up")},
      {"xterm Down", ESC "[B", Named("Down")},
      {"xterm Right", ESC "[C", Named("Right")},
      {"xterm Left", ESC "[D", Named("Left")},
      {"xterm Up, application cursor keys", ESC "OA", Named("Up")},
      {"xterm Left, application cursor keys", ESC "OD", Named("Left")},
      {"xterm Home", ESC "[H", Named("Home")},
      {"xterm End", ESC "[F", Named("End")},
      {"xterm Home, application mode", ESC "OH", Named("Home")},
      {"xterm End, application mode", ESC "OF", Named("End")},
      {"xterm Ins", ESC "[2~", Named("Ins")},
      {"xterm Del", ESC "[3~", Named("Del")},
      {"xterm PgUp", ESC "[5~", Named("PgUp")},
      {"xterm PgDn", ESC "[6~", Named("PgDn")},
      {"xterm Shift+Tab", ESC "[Z", Named("ShiftTab")},
      {"xterm Ctrl+Left", ESC "[1;5D", Named("CtrlLeft")},
      {"xterm Ctrl+Right", ESC "[1;5C", Named("CtrlRight")},
      {"xterm Ctrl+End", ESC "[1;5F", Named("CtrlEnd")},
      {"xterm Ctrl+Home", ESC "[1;5H", Named("CtrlHome")},
      {"xterm Ctrl+PgDn", ESC "[6;5~", Named("CtrlPgDn")},
      {"xterm Shift+Left is Left", ESC "[1;2D", Named("Left")},
      {"xterm Shift+F5", ESC "[15;2~", ExtendedKey(scan::kShiftF1 + 4)},
      {"xterm Ctrl+F1", ESC "[1;5P", ExtendedKey(scan::kCtrlF1)},
      {"xterm Alt+F10", ESC "[21;3~", ExtendedKey(scan::kAltF1 + 9)},
      {"tmux/screen Home", ESC "[1~", Named("Home")},
      {"tmux/screen End", ESC "[4~", Named("End")},
      {"Linux console F1", ESC "[[A", Named("F1")},
      {"Linux console F2", ESC "[[B", Named("F2")},
      {"Linux console F5", ESC "[[E", Named("F5")},
      {"rxvt Home", ESC "[7~", Named("Home")},
      {"rxvt End", ESC "[8~", Named("End")},
      {"rxvt F1", ESC "[11~", Named("F1")},
      {"rxvt F4", ESC "[14~", Named("F4")},
      {"rxvt Ctrl+PgUp", ESC "[5^", Named("CtrlPgUp")},
      {"rxvt Ctrl+Left", ESC "Od", Named("CtrlLeft")},
      {"rxvt Ctrl+Right", ESC "Oc", Named("CtrlRight")},
      {"keypad Enter", ESC "OM", Named("Enter")},
      {"Enter as CR", "\r", Named("Enter")},
      {"Enter as LF", "\n", Named("Enter")},
      {"Backspace as DEL", "\x7F", Named("Backspace")},
      {"Backspace as BS", "\b", Named("Backspace")},
      {"Tab", "\t", Named("Tab")},
      {"Ctrl+S", "\x13", Named("Ctrl+S")},
      {"Ctrl+Q", "\x11", Named("Ctrl+Q")},
      {"Ctrl+C", "\x03", Named("Ctrl+C")},
      {"Ctrl+V", "\x16", Named("Ctrl+V")},
      {"Alt+I", ESC "i", Named("Alt+I")},
      {"Alt+D", ESC "d", Named("Alt+D")},
      {"Alt+I with Shift", ESC "I", Named("Alt+I")},
      {"Esc", ESC, Named("Esc")},
      {"letter", "a", KeyForChar('a')},
      {"UTF-8 e acute", "\xC3\xA9", KeyForChar(130)},
      {"UTF-8 double frame corner", "\xE2\x95\x94", KeyForChar(201)},
  };
  for (const Case& c : kCases) {
    // A new decoder for each row, so bytes left waiting by one sequence cannot change the next.
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 0);
    // Needed for the lone Esc row: that byte may still begin a sequence, so it becomes a key only
    // once time has passed.
    decoder.Expire(1000);
    EXPECT_EQ(Drain(decoder), std::vector<KeyPress>{c.key}) << c.what;
  }
}

// The bytes so far, ESC "[1", can no longer be a lone Esc, so the Esc delay must not break them
// up. The rest, "5~", then completes "[15~", which is F5.
TEST(KeyDecoderTest, ASequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  decoder.Feed(ESC "[1", 0);
  decoder.Expire(KeyDecoder::kEscDelayMs + 5);  // longer than a lone Esc waits
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("5~", 60);
  EXPECT_EQ(Drain(decoder), std::vector<KeyPress>{Named("F5")});
}

TEST(KeyDecoderTest, LoneEscIsEscOnceTheDelayHasPassed) {
  KeyDecoder decoder;
  decoder.Feed(ESC, 100);
  // The deadline counts from the time the Esc was fed, here 100, and is inclusive: one millisecond
  // earlier there is no key yet, at the deadline itself there is.
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kEscDelayMs);
  decoder.Expire(100 + KeyDecoder::kEscDelayMs - 1);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(100 + KeyDecoder::kEscDelayMs);
  EXPECT_EQ(Drain(decoder), std::vector<KeyPress>{Named("Esc")});
  // With nothing left waiting there is no deadline, so a caller has no reason to wake up.
  EXPECT_FALSE(decoder.Deadline());
}

// The same two bytes give one key or two depending on whether Expire settles the Esc before the
// letter is fed.
TEST(KeyDecoderTest, EscThenLetterIsAltWithinTheDelayAndTwoKeysAfterIt) {
  KeyDecoder quick;
  quick.Feed(ESC, 0);
  quick.Feed("i", 10);
  EXPECT_EQ(Drain(quick), std::vector<KeyPress>{Named("Alt+I")});

  KeyDecoder slow;
  slow.Feed(ESC, 0);
  // This has to come before the letter: it turns the Esc into a key, so the i that follows stands
  // alone.
  slow.Expire(KeyDecoder::kEscDelayMs);
  slow.Feed("i", 200);
  EXPECT_EQ(Drain(slow), (std::vector<KeyPress>{Named("Esc"), KeyForChar('i')}));
}

// The byte C3 announces one more byte, so no key may come out yet. With A9 it makes U+00E9, which
// is 130 in code page 437.
TEST(KeyDecoderTest, Utf8CharacterSplitAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("\xC3", 0);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("\xA9", 5);
  EXPECT_EQ(Drain(decoder), std::vector<KeyPress>{KeyForChar(130)});
}

TEST(KeyDecoderTest, KeysOfOneReadAreQueuedWhole) {
  // Typed ahead while a report prints: every key arrives whole and in order.
  KeyDecoder decoder;
  // Five keys in one read: two letters, a sequence ended by P, one ended by ~, and a carriage
  // return. Each must stop exactly where the next begins.
  decoder.Feed("ab" ESC "OP" ESC "[21~\r", 0);
  EXPECT_EQ(Drain(decoder),
            (std::vector<KeyPress>{KeyForChar('a'), KeyForChar('b'), Named("F1"), Named("F10"), Named("Enter")}));
}

TEST(KeyDecoderTest, WhatIsNoKeyIsDroppedAndTheKeysAfterItStillArrive) {
  struct Drop {
    const char* what;
    std::string bytes;
  };
  // The first five are complete but match no key. The last two are cut short, and are given up
  // only when time passes.
  const Drop kDrops[] = {
      {"focus report", ESC "[I"},
      {"unknown number", ESC "[99~"},
      {"answer to a query", ESC "[?1;2c"},
      {"euro sign, not in the code page", "\xE2\x82\xAC"},
      {"stray UTF-8 continuation byte", "\x80"},
      {"sequence that never completed", ESC "[1;5"},
      {"UTF-8 character that never completed", "\xE2\x95"},
  };
  for (const Drop& d : kDrops) {
    KeyDecoder decoder;
    decoder.Feed(d.bytes, 0);
    // Without this the x would be taken into the unfinished input: after ESC "[1;5" it is a valid
    // final byte and would vanish with the sequence.
    decoder.Expire(1000);
    decoder.Feed("x", 1000);
    EXPECT_EQ(Drain(decoder), std::vector<KeyPress>{KeyForChar('x')}) << d.what;
  }
}

}  // namespace
}  // namespace platform
