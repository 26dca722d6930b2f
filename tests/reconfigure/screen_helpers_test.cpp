// The reconfigure program's own screen helpers: its key reader, its box, the status panel, its text
// field and the key line.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/screen_helpers.h"
#include "tests/reconfigure/reconfigure_fixture.h"

namespace {

using reconfigure_test::ErrorBeeps;
using reconfigure_test::Session;

// The helpers are called directly inside a session, without the program's menus, and judged by
// what they return, by the shared ResultKey and LastKeyText, and by the cells they leave. Those
// two globals hold only the latest key, so a caller has to read them before the next helper runs.
// Typed keys wait in the host until a helper asks for them.
TEST(ReadChoiceKey, TakesAllowedKeysAndEndsOnTheFourFunctionKeys) {
  struct Case {
    const char* allowed;
    const char* keys;
    // 0 for an accepted choice, 27 for Esc, and the negated key code for F1, F10 and Up.
    int resultKey;
    std::string lastKey;
    int beeps;
    char echoed;  // the cell at the cursor afterwards
  };
  // Enter is accepted only if "\r" is in the list: with "YN\r" it comes back as Y, with "123\r" as
  // itself, and with "YN" it beeps. Letters are matched in either case and returned as capitals.
  // The function keys are built from character lists because a literal would end at their leading
  // zero byte.
  const Case kCases[] = {
      {"YN\r", "y", 0, "Y", 0, 'Y'},
      {"YN\r", "{Enter}", 0, "Y", 0, 'Y'},
      {"YN", "{Enter}n", 0, "N", 1, 'N'},
      {"ABC", "{PgDn}{F5}xb", 0, "B", 3, 'B'},
      {"123\r", "{Enter}", 0, "\r", 0, ' '},
      {"ABC", "{Esc}", 27, "\x1b", 0, ' '},
      {"ABC", "{F1}", -59, std::string{'\0', 59}, 0, ' '},
      {"ABC", "{F10}", -68, std::string{'\0', 68}, 0, ' '},
      {"ABC", "{Up}", -72, std::string{'\0', 72}, 0, ' '},
  };
  for (const Case& c : kCases) {
    Session session;
    session.host.Type(c.keys);
    std::string returned;
    session.Run([&] {
      common::Locate(10, 20);
      returned = reconfigure::ReadChoiceKey(c.allowed);
    });
    EXPECT_EQ(common::ResultKey, c.resultKey) << c.keys;
    EXPECT_EQ(common::LastKeyText, c.lastKey) << c.keys;
    EXPECT_EQ(returned, c.lastKey) << c.keys;
    EXPECT_EQ(ErrorBeeps(session.host), c.beeps) << c.keys;
    EXPECT_EQ(session.host.CharAt(10, 20), c.echoed) << c.keys;
  }
}

TEST(AskBox, ShowsTheTextCentredAndPutsBackWhatItCovered) {
  Session session;
  session.host.Type("{Snap}{Esc}");
  platform::VideoPage before{};
  session.Run([&] {
    common::PrintAt(std::string(80, '#'), 15, 1, 30);
    // Copied after the row is filled, so the last comparison proves that the box restored the #
    // characters too.
    before = session.host.Video();
    reconfigure::AskBox("MISSING FILE - CRATEDOC.EXE:", 15, 0);
  });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  // " text " is 30 characters: it starts at column 40 - 15 = 25, in a frame over columns 23 to 57.
  EXPECT_EQ(reconfigure_test::Row(session.host.snapshots[0], 15),
            std::string(22, '#') + "║  MISSING FILE - CRATEDOC.EXE:   ║" + std::string(23, '#'));
  EXPECT_EQ(common::ResultKey, 27) << "Esc closes a notice";
  EXPECT_EQ(session.host.Video(), before);
}

TEST(ScreenHelpers, KeyLineAndStatusPanel) {
  Session session;
  session.Run([] {
    reconfigure::ShowKeyLine();
    reconfigure::ShowPanel(" PRINTING CURRENT PROGRAM SETTINGS");
  });
  const auto& host = session.host;
  // Two labels of 21 characters and 38 blanks fill the 80 columns exactly.
  EXPECT_EQ(host.Line(25), " F1 = Previous Menu │" + std::string(38, ' ') + "│ F10 = Exit Program ");
  EXPECT_EQ(host.Attr(25, 1), 112);
  EXPECT_EQ(host.Attr(25, 80), 112);
  EXPECT_EQ(host.Chars(19, 16, 48), "\xC9" + std::string(46, '\xCD') + "\xBB");
  EXPECT_EQ(host.Chars(20, 16, 1), "\xBA");
  // The panel adds a blank on both sides of the text. The resulting 36 characters are centred in
  // the 46 inside the frame, 5 in from column 17, hence column 22.
  EXPECT_EQ(host.Chars(20, 22, 36), "  PRINTING CURRENT PROGRAM SETTINGS ");
  EXPECT_EQ(host.Attr(19, 16), 79);
  EXPECT_EQ(host.Attr(20, 18), 112);
  EXPECT_EQ(host.Attr(20, 40), 15);
}

TEST(ScreenHelpers, TextFieldKeepsKeysTypedAheadForTheNextField) {
  Session session;
  session.host.Type("ab{Enter}cd{F10}");
  std::string first = "xyz", second;
  int firstKey = 0;
  session.Run([&] {
    reconfigure::TextField(first, 5, 5, 10, common::kAnyText, 14);
    // Saved here because the second field overwrites ResultKey.
    firstKey = common::ResultKey;
    reconfigure::TextField(second, 5, 6, 10, common::kAnyText, 14);
  });
  EXPECT_EQ(first, "xyzab");
  EXPECT_EQ(firstKey, 13);
  EXPECT_EQ(second, "cd");
  EXPECT_EQ(common::ResultKey, -68);
  EXPECT_EQ(session.host.Chars(6, 10, 5), "cd---") << "the unused cells show the fill character";
}

}  // namespace
