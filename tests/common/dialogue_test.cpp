// Boxes, prompts, the yes/no box, the menu-key reader and the printer wait, read back as screen text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// The right argument is one past the frame: 7 and 73 give a row of 66 cells, two corners and 64
// bars. The inner colour starts two cells in from each edge, at columns 9 and 70.
TEST(DrawBox, FrameAndInsideColours) {
  Session session;
  session.Run([] { common::DrawBox(1, 7, 17, 73, 63, 15); });
  auto& host = session.host;
  EXPECT_EQ(host.Line(1).substr(0, 6 * 1), "      ");
  EXPECT_EQ(host.Chars(1, 7, 1), "\xC9");
  EXPECT_EQ(host.Chars(1, 72, 1), "\xBB");  // the frame occupies columns 7 to 72
  EXPECT_EQ(host.Chars(1, 8, 64), std::string(64, '\xCD'));
  EXPECT_EQ(host.Chars(17, 7, 1), "\xC8");
  EXPECT_EQ(host.Attr(5, 8), 63);   // one frame-coloured cell inside each side
  EXPECT_EQ(host.Attr(5, 71), 63);
  EXPECT_EQ(host.Attr(5, 9), 15);
  EXPECT_EQ(host.Attr(5, 70), 15);
  EXPECT_EQ(host.Attr(5, 73), 7);   // outside untouched
}

// The box as whole texts: each frame row one text from the left column, then the inside blanks.
void ModelBox(int top, int left, int bottom, int right, int frameAttr, int innerAttr) {
  // Narrow boxes give negative counts, which must become 0 before the cast to size_t would turn
  // them into huge lengths: left 10 and right 11 give an inner width of -1.
  const auto repeat = [](char c, int n) { return std::string(static_cast<size_t>(std::max(n, 0)), c); };
  // The cells between the two frame characters, with right one past the frame: 13 and 69 give 54,
  // so a row covers columns 13 to 68.
  const int inner = right - left - 2;
  common::PrintAt("\xC9" + repeat('\xCD', inner) + "\xBB", top, left, frameAttr);
  for (int row = top + 1; row <= bottom - 1; ++row) common::PrintAt("\xBA" + repeat(' ', inner) + "\xBA", row, left, frameAttr);
  common::PrintAt("\xC8" + repeat('\xCD', inner) + "\xBC", bottom, left, frameAttr);
  // Comes after the frame rows because it writes over their middle, leaving one frame-coloured
  // blank inside each side.
  for (int row = top + 1; row <= bottom - 1; ++row) common::PrintAt(repeat(' ', right - left - 4), row, left + 2, innerAttr);
}

// Compares DrawBox cell by cell with ModelBox where the box runs off the screen, is too narrow for
// its two sides, or has its top and bottom on one row. What PrintAt does at such places is the
// rule that DrawBox has to match.
TEST(DrawBox, BoxesAtTheEdgesAreWrittenAsTheirTextsWouldBe) {
  const struct {
    int top, left, bottom, right;
  } kCases[] = {{19, 13, 21, 69}, {23, 60, 27, 90}, {1, 0, 3, 10}, {0, 5, 2, 9}, {4, 10, 6, 11}, {4, 10, 6, 10}, {8, 8, 8, 20}};
  for (const auto& c : kCases) {
    Session session;
    session.Run([&] {
      auto& page = platform::Current().Video();
      page.fill(0);
      ModelBox(c.top, c.left, c.bottom, c.right, 79, 112);
      // A copy, since page refers to the live screen, which is cleared again before DrawBox writes
      // to it. Both drawings start from zeroed cells, so a stray write outside the box shows up
      // too.
      const platform::VideoPage model = page;
      page.fill(0);
      common::DrawBox(c.top, c.left, c.bottom, c.right, 79, 112);
      EXPECT_TRUE(page == model) << c.top << "," << c.left << "," << c.bottom << "," << c.right;
    });
  }
}

// Column 0 asks for centring at (80 - length) / 2, halves going to the even number: 13 characters
// give 33.5 and column 34, 15 give 32.5 and column 32. A full row of 80 gives 0, which becomes
// column 1.
TEST(ShowPrompt, CentresWithHalvesToEven) {
  struct Case {
    std::string text;
    int column;
  };
  const Case kCases[] = {{std::string(13, 'X'), 34}, {std::string(10, 'X'), 35}, {std::string(15, 'X'), 32},
                         {std::string(80, 'X'), 1}};
  for (const Case& c : kCases) {
    Session session;
    session.Run([&] { common::ShowPrompt(c.text, 3, 0, 14, false); });
    EXPECT_EQ(session.host.CharAt(3, c.column), 'X') << c.text.size();
    // A text that starts in column 1 has no cell to its left to look at.
    if (c.column > 1) {
      EXPECT_EQ(session.host.CharAt(3, c.column - 1), ' ') << c.text.size();
    }
  }
}

TEST(ShowPrompt, InputCellGetsTheVisibleCursor) {
  Session session;
  session.Run([] { common::ShowPrompt("NAME:", 4, 10, 112, true); });
  // The five characters take columns 10 to 14, so the input cell is column 15, in colour 15
  // instead of the prompt's 112.
  EXPECT_EQ(session.host.Chars(4, 10, 6), "NAME: ");
  EXPECT_EQ(session.host.Attr(4, 15), 15);
  EXPECT_EQ(session.host.CursorState().row, 4);
  EXPECT_EQ(session.host.CursorState().col, 15);
  EXPECT_TRUE(session.host.CursorState().visible);
}

// ReadMenuKey takes the choices and returns the answer in the same string. Keys that leave the
// menu keep the choices as they were and put a negative code in resultKey: -27 for Esc, and minus
// the second byte of an extended key, so F1 (0, 59) gives -59.
struct MenuCase {
  const char* name;
  const char* choices;
  const char* keys;
  const char* answer;
  int resultKey;
  std::string lastKey;  // LastKeyText afterwards: the key read, upper-cased when looked up
  size_t beeps;
};

// A refused key beeps and the reader goes on to the next: with the choices YN and Enter, "xy"
// beeps once for x and then answers Y. Enter stands for Y only where the choices include it.
TEST(ReadMenuKey, MapsKeysAndAnswers) {
  const MenuCase kCases[] = {
      {"enter counts as yes", "YN\r", "{Enter}", "Y", 0, "\r", 0},
      {"lower case is looked up in upper case", "YN\r", "n", "N", 0, "N", 0},
      {"a key not offered beeps", "YN\r", "xy", "Y", 0, "Y", 1},
      {"enter is not yes elsewhere", "CIPSER", "{Enter}s", "S", 0, "S", 1},
      {"esc", "CIPSER", "{Esc}", "CIPSER", -27, "\x1B", 0},
      {"f1", "CIPSER", "{F1}", "CIPSER", -59, std::string{'\0', 59}, 0},
      {"f5", "CIPSER", "{F5}", "CIPSER", -63, std::string{'\0', 63}, 0},
      {"f10", "CIPSER", "{F10}", "CIPSER", -68, std::string{'\0', 68}, 0},
      {"pgdn", "CIPSER", "{PgDn}", "CIPSER", -81, std::string{'\0', 81}, 0},
      {"other extended keys are refused", "CIPSER", "{F3}e", "E", 0, "E", 1},
      {"no choices takes any key", "", "q", "", 0, "q", 0},
  };
  for (const MenuCase& c : kCases) {
    Session session;
    session.host.Type(c.keys);
    std::string choices = c.choices;
    session.Run([&] { common::ReadMenuKey(choices); });
    EXPECT_EQ(choices, c.answer) << c.name;
    EXPECT_EQ(common::ResultKey, c.resultKey) << c.name;
    EXPECT_EQ(common::LastKeyText, c.lastKey) << c.name;
    EXPECT_EQ(session.host.sounds.size(), c.beeps) << c.name;
  }
}

TEST(ReadMenuKey, EchoesTheAnswerAndLeavesLastKeyText) {
  Session session;
  session.host.Type("p");
  std::string choices = "CIPSER";
  session.Run([&] {
    // ShowPrompt has to run first, because the answer is echoed where it leaves the cursor:
    // SELECT: fills columns 54 to 60, and P lands in column 61.
    common::ShowPrompt("SELECT:", 21, 54, 15, true);
    common::ReadMenuKey(choices);
  });
  EXPECT_EQ(common::LastKeyText, "P");
  EXPECT_EQ(session.host.Chars(21, 54, 9), "SELECT:P ");
}

TEST(AskBox, ShowsTheQuestionAndRestoresTheScreen) {
  Session session;
  session.host.Type("{Snap}n");
  std::string answer;
  session.Run([&] {
    // Row 11 is where the top edge of a box with its question on row 12 falls, so the dots show
    // whether the covered cells come back.
    common::PrintAt(std::string(80, '.'), 11, 1, 7);
    answer = common::AskBox("DELETE? (Y/N):", 12, 0);
  });
  EXPECT_EQ(answer, "N");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& shown = session.host.snapshots[0];
  // Snapshots spell the frame in box-drawing characters, while Chars gives the raw screen bytes,
  // such as \xC9.
  EXPECT_NE(shown.find("║  DELETE? (Y/N):   ║"), std::string::npos);
  EXPECT_NE(shown.find("╔═══════════════════╗"), std::string::npos);
  // After the answer the dots under the box are back.
  EXPECT_EQ(session.host.Line(11), std::string(80, '.'));
}

TEST(WaitPrinter, ReadyPrinterReturnsAtOnce) {
  Session session;
  // A leftover key code, so that the 0 below shows that WaitPrinter itself clears ResultKey.
  common::ResultKey = -59;
  session.Run([] { common::WaitPrinter(); });
  EXPECT_EQ(common::ResultKey, 0);
  EXPECT_TRUE(session.host.sounds.empty());
}

// Esc is reported as F1, -59. In the last case Y tries again, finds the printer still not ready
// and asks once more, until F1 gives up.
TEST(WaitPrinter, NotReadyAsksUntilGivenUp) {
  const struct {
    const char* keys;
    int resultKey;
  } kCases[] = {{"{Esc}", -59}, {"{F1}", -59}, {"{F10}", -68}, {"Y{F1}", -59}};
  for (const auto& c : kCases) {
    Session session;
    session.host.printerReady = false;
    session.host.Type(std::string("{Snap}") + c.keys);
    session.Run([] { common::WaitPrinter(); });
    EXPECT_EQ(common::ResultKey, c.resultKey) << c.keys;
    ASSERT_FALSE(session.host.snapshots.empty());
    // The first snapshot is taken while the box waits for its key; scriptRanOut then shows that no
    // more keys were asked for than the script held.
    EXPECT_NE(session.host.snapshots[0].find(" PRINTER IS NOT READY: "), std::string::npos);
    EXPECT_FALSE(session.host.scriptRanOut) << c.keys;
  }
}

// Held output that the printer refused makes the wait ask as for a printer that is not ready:
// the user tries again (then the printer, ready and told once, lets the report go on) or gives up.
TEST(WaitPrinter, HeldOutputRefusedAsksAsANotReadyPrinter) {
  const struct {
    const char* keys;
    int resultKey;
  } kCases[] = {{"Y", 0}, {"{F1}", -59}, {"{F10}", -68}};
  for (const auto& c : kCases) {
    Session session;
    session.host.printerRefusesAt = 1;
    session.host.Type(std::string("{Snap}") + c.keys);
    session.Run([] {
      // The order matters: LPrint is called while output is held, so the refusal appears when
      // holding ends and returns false, and WaitPrinter must still learn of it afterwards. Here Y
      // ends the wait with 0, as the printer is otherwise ready.
      common::HoldPrinterOutput(true);
      common::LPrint("AB");
      EXPECT_FALSE(common::HoldPrinterOutput(false));
      common::WaitPrinter();
    });
    EXPECT_EQ(common::ResultKey, c.resultKey) << c.keys;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.keys;
    EXPECT_NE(session.host.snapshots[0].find(" PRINTER IS NOT READY: "), std::string::npos) << c.keys;
    EXPECT_FALSE(session.host.scriptRanOut) << c.keys;
  }
}

TEST(Boxes, StatusWorkingAndHitAnyKey) {
  Session session;
  session.host.Type("x");
  session.Run([] {
    common::StatusBox("SEARCHING");
    common::WorkingBox(10);
    common::HitAnyKey(4);
  });
  auto& host = session.host;
  EXPECT_NE(host.Line(20).find(" SEARCHING "), std::string::npos);
  EXPECT_EQ(host.Attr(20, 13), 79);
  // Thirteen characters centred on 80 columns: 33.5 goes to column 34. The colour 143 is 128 + 15,
  // colour 15 with the top attribute bit set.
  EXPECT_EQ(host.Chars(10, 34, 13), "W O R K I N G");
  EXPECT_EQ(host.Attr(10, 34), 143);
  // Read after the key was taken: unlike AskBox, HitAnyKey leaves its box on the screen. The 28
  // characters fill columns 27 to 54, and the frame stands two cells out, at 25 and 56.
  EXPECT_EQ(host.Chars(4, 27, 28), " Hit Any Key To Continue... ");
  EXPECT_EQ(host.Chars(3, 25, 1), "\xC9");
  EXPECT_EQ(host.Chars(3, 56, 1), "\xBB");
  EXPECT_TRUE(host.ScriptEmpty());
}

// A status box shown again over whatever the screen holds meanwhile writes the cells of the box
// drawn and its text, and leaves every other cell as it is.
TEST(Boxes, AStatusBoxShownAgainIsTheSameBox) {
  // The lengths cover an empty text, one that nearly fills the box, and one wider than it: 60
  // characters start at (80 - 62) / 2 = 9, left of the frame at column 13, and run past its right
  // side at 68.
  const std::string kTexts[] = {" *** SEARCHING FOR NEXT RECORD *** ", "", std::string(49, 'M'), std::string(60, 'L')};
  for (const std::string& text : kTexts) {
    Session session;
    platform::VideoPage shown{}, expected{};
    platform::Cursor cursor, expectedCursor;
    session.Run([&] {
      auto background = [](char c) {
        // 2000 characters are the 25 rows of 80. The cursor is then moved away and hidden, so the
        // checks at the end prove that StatusBox places and shows it.
        common::PrintAt(std::string(2000, c), 1, 1, 30);
        common::Locate(2, 2);
        common::ShowCursor(false);
      };
      // Shows the box over two other backgrounds, with a different text in between, before the
      // showing that counts. Cells carried over from an earlier screen would then differ from the
      // c background.
      for (char c : {'a', 'b'}) {
        background(c);
        common::StatusBox(text);
        common::StatusBox(" *** PRINTING THIS INVOICE *** ");
      }
      background('c');
      common::StatusBox(text);
      shown = platform::Current().Video();
      cursor = platform::Current().CursorState();
      // The box as drawn from its parts.
      background('c');
      common::DrawBox(19, 13, 21, 69, 79, 112);
      // Counts one blank on each side of the text; the third blank printed is the input cell,
      // where the cursor ends. An empty text has length 2, starts at column 39 and leaves the
      // cursor at 41.
      const int length = static_cast<int>(text.size()) + 2;
      const int col = std::max(common::CentredOffset(80, length), 1);
      common::PrintAt(" " + text + "  ", 20, col, 15);
      expected = platform::Current().Video();
      expectedCursor.row = 20;
      expectedCursor.col = col + length;
    });
    EXPECT_TRUE(shown == expected) << "\"" << text << "\"";
    EXPECT_EQ(cursor.row, expectedCursor.row) << text;
    EXPECT_EQ(cursor.col, expectedCursor.col) << text;
    EXPECT_TRUE(cursor.visible) << text;
  }
}

TEST(Boxes, TextFieldLeavesTheEndingKeyInResultKey) {
  Session session;
  // Backspace takes off the H, so editing starts behind the text already there; XY is added after
  // SMIT, and F10 ends the field with the text kept.
  session.host.Type("{Backspace}XY{F10}");
  std::string text = "SMITH";
  session.Run([&] { common::TextField(text, 10, 5, 5, common::kAnyText, false, 112); });
  EXPECT_EQ(text, "SMITXY");
  EXPECT_EQ(common::ResultKey, -68);
}

TEST(Sounds, NotesOfTheThreeBeeps) {
  Session session;
  session.Run([] {
    common::ErrorBeep();
    common::WarningBeep();
    common::ChimeBeep();
  });
  using platform::Note;
  // Each beep is one entry holding its notes in order, so six notes make three entries. ASSERT
  // stops the test here if one is absent, because the lines below index the list.
  ASSERT_EQ(session.host.sounds.size(), 3u);
  EXPECT_EQ(session.host.sounds[0], (std::vector<Note>{{100, 1}}));
  EXPECT_EQ(session.host.sounds[1], (std::vector<Note>{{75, 4}, {55, 5}}));
  EXPECT_EQ(session.host.sounds[2], (std::vector<Note>{{400, 1}, {600, 1}, {810, 1}}));
}

}  // namespace
