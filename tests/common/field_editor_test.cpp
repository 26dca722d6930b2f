// The field editor, driven with scripted keys on the in-memory platform.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// Runs the field editor against keys queued on the session's host. Each test queues its script
// before Run, since the editor reads it from inside the lambda. There EditStart sets the start
// position and the auto-exit choice for the edit call that follows. Text, length and exit key come
// back through references, so they are checked after Run, along with the sounds, screen and insert
// state left on the host.
struct FreeCase {
  const char* name;
  const char* initial;  // field text (its size is the capacity, blanks pad)
  int length;
  // Counts from 1, so length + 1 is the place just after the text: 4 for "ABC".
  int startPos;
  bool insert;
  const char* keys;
  const char* text;  // expected text
  int finalLength;
  // Enter gives 13 and Esc 27; a key without a character gives its negative scan code, so F1 is
  // -59. Ctrl+E gives -72 like Up, and Ctrl+C gives -81 like PgDn.
  int exitKey;
  size_t beeps;
};

// A full field treats the two modes differently: a character inserted into it is dropped without a
// sound, while one overwritten past the capacity beeps. For the word keys, Ctrl+Left from position
// 8 of "ONE TWO " lands on 5, so X replaces the T.
const FreeCase kFreeCases[] = {
    {"type at start position", "ABC     ", 3, 4, false, "D{Enter}", "ABCD    ", 4, 13, 0},
    {"insert into a full field is silent", "ABCDEFGH", 8, 1, true, "X{Enter}", "ABCDEFGH", 8, 13, 0},
    {"overwrite the last character", "ABCDEFGH", 8, 8, false, "X{Enter}", "ABCDEFGX", 8, 13, 0},
    {"overwrite past the capacity beeps", "ABCDEFGH", 8, 9, false, "X{Enter}", "ABCDEFGH", 8, 13, 1},
    {"insert moves the rest right", "ABC     ", 3, 2, true, "X{Enter}", "AXBC    ", 4, 13, 0},
    {"backspace deletes before the cursor", "ABC     ", 3, 4, false, "{Backspace}{Enter}", "AB      ", 2, 13, 0},
    {"backspace at the start beeps", "ABC     ", 3, 1, false, "{Backspace}{Enter}", "ABC     ", 3, 13, 1},
    {"del takes the character under the cursor", "ABC     ", 3, 1, false, "{Del}{Enter}", "BC      ", 2, 13, 0},
    {"ctrl+g is del", "ABC     ", 3, 2, false, "{Ctrl+G}{Enter}", "AC      ", 2, 13, 0},
    {"home then type", "ABC     ", 3, 4, false, "{Home}X{Enter}", "XBC     ", 3, 13, 0},
    {"ctrl+q s is home", "ABC     ", 3, 4, false, "{Ctrl+Q}sX{Enter}", "XBC     ", 3, 13, 0},
    {"ctrl+end clears to the end", "ABCDEF  ", 6, 3, false, "{CtrlEnd}{Enter}", "AB      ", 2, 13, 0},
    {"ctrl+q y clears to the end", "ABCDEF  ", 6, 3, false, "{Ctrl+Q}{Ctrl+Y}{Enter}", "AB      ", 2, 13, 0},
    {"right stops at the end of the text", "AB      ", 2, 1, false, "{Right}{Right}{Right}X{Enter}", "ABX     ", 3, 13, 0},
    {"ctrl+left goes to the previous word", "ONE TWO ", 7, 8, false, "{CtrlLeft}X{Enter}", "ONE XWO ", 7, 13, 0},
    {"ctrl+right goes to the next word", "ONE TWO ", 7, 1, false, "{CtrlRight}X{Enter}", "ONE XWO ", 7, 13, 0},
    {"f1 ends with its scan code", "ABC     ", 3, 4, false, "X{F1}", "ABCX    ", 4, -59, 0},
    {"ctrl+e is up", "ABC     ", 3, 4, false, "{Ctrl+E}", "ABC     ", 3, -72, 0},
    {"ctrl+c is pgdn", "ABC     ", 3, 4, false, "{Ctrl+C}", "ABC     ", 3, -81, 0},
    {"tab is refused", "ABC     ", 3, 4, false, "{Tab}{Esc}", "ABC     ", 3, 27, 1},
};

TEST(FieldEditor, FreeFieldKeys) {
  for (const FreeCase& c : kFreeCases) {
    Session session;
    // The insert state belongs to the host and must be set before Run, because the editor takes
    // its starting mode from there.
    session.host.insertState = c.insert;
    session.host.Type(c.keys);
    std::string text = c.initial;
    int length = c.length;
    // No row expects 99, so an exit key that was never set shows up as a failure.
    int exitKey = 99;
    session.Run([&] {
      common::EditStart(c.startPos, false);
      common::Locate(5, 10);
      common::EditField(text, length, common::kAnyText, false, 15, exitKey);
    });
    EXPECT_EQ(text, c.text) << c.name;
    EXPECT_EQ(length, c.finalLength) << c.name;
    EXPECT_EQ(exitKey, c.exitKey) << c.name;
    EXPECT_EQ(session.host.sounds.size(), c.beeps) << c.name;
  }
}

TEST(FieldEditor, ShowsTextAndFillCharacters) {
  Session session;
  session.host.Type("{Snap}{Enter}");
  std::string text = "AB   ";
  int length = 2, exitKey = 0;
  session.Run([&] {
    common::EditStart(3, false);
    common::Locate(3, 20);
    common::EditField(text, length, common::kAnyText, false, 112, exitKey);
  });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  // The field is five wide and the text two long, so the three unused positions show as dashes.
  // The blanks in the string itself are not what is displayed.
  EXPECT_EQ(session.host.Chars(3, 20, 5), "AB---");
  EXPECT_EQ(session.host.Attr(3, 24), 112);
  // While editing, the cursor sat after the text.
  EXPECT_NE(session.host.snapshots[0].find("AB---"), std::string::npos);
}

TEST(FieldEditor, MustFillRefusesEscUntilFull) {
  Session session;
  // The first Esc comes with two of four positions filled and only beeps. "12" fills positions 3
  // and 4, and the second Esc is then accepted.
  session.host.Type("{Esc}12{Esc}");
  std::string text = "    ";
  int length = 2, exitKey = 0;
  text = "AB  ";
  session.Run([&] {
    common::EditStart(3, false);
    common::EditField(text, length, common::kAnyText, true, 15, exitKey);
  });
  EXPECT_EQ(text, "AB12");
  EXPECT_EQ(exitKey, 27);
  EXPECT_EQ(session.host.sounds.size(), 1u);
}

TEST(FieldEditor, ClassesRefuseWithBeep) {
  Session session;
  session.host.Type("1A2{Enter}");
  std::string text = "    ";
  int length = 0, exitKey = 0;
  session.Run([&] {
    common::EditStart(1, false);
    common::EditField(text, length, common::kDigits, false, 15, exitKey);
  });
  // Only the first length characters are the typed value; the rest of the string is padding.
  EXPECT_EQ(text.substr(0, length), "12");
  EXPECT_EQ(session.host.sounds.size(), 1u);
}

TEST(FieldEditor, AutoExitWhenFull) {
  Session session;
  session.host.Type("XYZ");
  std::string text = "  ";
  int length = 0, exitKey = 99;
  session.Run([&] {
    // With true the editor returns as soon as the last position is filled. No key ended it, so the
    // exit key is 0.
    common::EditStart(1, true);
    common::EditField(text, length, common::kAnyText, false, 15, exitKey);
  });
  EXPECT_EQ(text, "XY");
  EXPECT_EQ(exitKey, 0);
  EXPECT_FALSE(session.host.ScriptEmpty());  // "Z" was never read
}

TEST(FieldEditor, EmptyFieldEndsAtOnce) {
  Session session;
  std::string text;
  int length = 0, exitKey = 99;
  // No keys are queued, so a read would run the script out. A capacity of zero has to return
  // before asking for one.
  session.Run([&] { common::EditField(text, length, common::kAnyText, false, 15, exitKey); });
  EXPECT_EQ(exitKey, 0);
  EXPECT_FALSE(session.host.scriptRanOut);
}

TEST(FieldEditor, InsKeyTogglesTheInsertStateThatCarriesOver) {
  Session session;
  session.host.Type("{Ins}X{Enter}");
  std::string text = "ABC ";
  int length = 3, exitKey = 0;
  session.Run([&] {
    common::EditStart(1, false);
    common::EditField(text, length, common::kAnyText, false, 15, exitKey);
  });
  // X pushed ABC right instead of replacing the A, so Ins took effect within the same field.
  EXPECT_EQ(text, "XABC");
  EXPECT_TRUE(session.host.insertState);
}

TEST(FieldEditor, DateMaskSkipsFixedCharacters) {
  Session session;
  // The 3 skips the slash and lands in position 4. Backspace takes it out again, and 3196 fills
  // the four places left.
  session.host.Type("123{Snap}{Backspace}{Snap}3196{Enter}");
  std::string text = "        ";
  std::string output = "      ";
  int length = 0, exitKey = 0;
  session.Run([&] {
    common::EditStart(1, false);
    common::Locate(10, 30);
    common::EditMasked(text, length, "  /  /  ", output, common::kDigits, false, 14, 15, exitKey);
  });
  EXPECT_EQ(text, "12/31/96");
  EXPECT_EQ(output, "123196");
  // The length counts the two slashes as well, while output holds just the six typed digits.
  EXPECT_EQ(length, 8);
  EXPECT_EQ(exitKey, 13);
  EXPECT_EQ(session.host.Chars(10, 30, 8), "12/31/96");
  EXPECT_EQ(session.host.Attr(10, 32), 14);  // a fixed "/"
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  // After Backspace past the fixed slash the "3" is gone again.
  EXPECT_NE(session.host.snapshots[1].find("12/--/--"), std::string::npos);
}

TEST(FieldEditor, MaskFillsUntypedPositions) {
  Session session;
  session.host.Type("12{Enter}");
  std::string text = "       ";
  std::string output = "     ";
  int length = 0, exitKey = 0;
  session.Run([&] {
    common::EditStart(1, false);
    common::EditMasked(text, length, "## -## ", output, common::kDigits, false, 15, 15, exitKey);
  });
  // An untyped "#" position becomes 0 and an untyped blank one stays blank. The editable
  // characters are therefore "12 00 ", of which the five-character output takes the first five.
  EXPECT_EQ(text, "12 -00 ");
  EXPECT_EQ(output, "12 00");  // the six editable characters, as many as fit
}

}  // namespace
