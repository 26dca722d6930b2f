// The screen update on a model terminal: after every update the terminal shows the page, nothing
// scrolls, a typed character costs the character itself, and no change costs more than drawing
// the whole screen again.
#include "platform/terminal_update.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/platform/model_terminal.h"

namespace platform {
namespace {

using testing_model::ModelOptions;
using testing_model::ModelTerminal;

void Fill(VideoPage& page, int row, int col, int rows, int cols, uint8_t byte, uint8_t attribute) {
  for (int r = row; r < row + rows && r < kRows; ++r) {
    for (int c = col; c < col + cols && c < kColumns; ++c) {
      page[static_cast<size_t>((r * kColumns + c) * 2)] = byte;
      page[static_cast<size_t>((r * kColumns + c) * 2 + 1)] = attribute;
    }
  }
}

void Text(VideoPage& page, int row, int col, std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    Fill(page, row, col + static_cast<int>(i), 1, 1, static_cast<uint8_t>(text[i]), attribute);
  }
}

VideoPage BlankPage() {
  VideoPage page{};
  Fill(page, 0, 0, kRows, kColumns, ' ', 0x07);
  return page;
}

// A menu screen as the programs draw them: a double frame on cyan, texts, a blinking notice, a
// status line in black on light grey down to the last cell.
VideoPage MenuPage() {
  VideoPage page = BlankPage();
  Fill(page, 0, 0, 23, 80, 0xCD, 0x3F);
  Fill(page, 1, 1, 21, 78, ' ', 0x1F);
  Text(page, 3, 20, "\"MIRO-PLUS 3.6\"  -  INCOME & RECEIVABLES", 0x1E);
  Text(page, 7, 9, "1  All Invoices .............. In A Range Of Dates", 0x1F);
  Text(page, 12, 30, "WORKING", 0x8F);
  Fill(page, 24, 0, 1, 80, ' ', 0x70);
  Text(page, 24, 1, "F1 = Previous Menu \xB3", 0x70);
  Text(page, 24, 61, "\xB3 F10 = Exit Program", 0x70);
  return page;
}

// The changes a user's session makes, drawn from a seeded generator: single cells, words, boxes,
// attribute changes of blanks only, blinking cells, the last cell of row 25, whole new screens.
void Change(VideoPage& page, std::mt19937& random) {
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  auto attribute = [&] { return static_cast<uint8_t>(random() % 256); };
  switch (pick(7)) {
    case 0:
      Fill(page, pick(kRows), pick(kColumns), 1, 1, static_cast<uint8_t>(pick(256)), attribute());
      break;
    case 1:
      Text(page, pick(kRows), pick(kColumns - 10), "Amt: 1,234", attribute());
      break;
    case 2: {
      int row = pick(kRows), col = pick(kColumns);
      Fill(page, row, col, 1 + pick(kRows - row), 1 + pick(kColumns - col), static_cast<uint8_t>(" \xB0\xC4\xDB"[pick(4)]),
           attribute());
      break;
    }
    case 3:  // only the foreground of blanks changes: nothing to send
      for (int i = 0; i < 40; ++i) {
        size_t at = static_cast<size_t>(pick(kRows * kColumns) * 2);
        if (page[at] == ' ') page[at + 1] = static_cast<uint8_t>((page[at + 1] & 0xF0) | pick(16));
      }
      break;
    case 4:
      Fill(page, kRows - 1, kColumns - 1 - pick(3), 1, 3, static_cast<uint8_t>(pick(256)), attribute());
      break;
    case 5:
      for (size_t at = 0; at < page.size(); at += 2) {
        page[at] = static_cast<uint8_t>(pick(256));
        page[at + 1] = attribute();
      }
      break;
    default:
      page = pick(2) == 0 ? MenuPage() : BlankPage();
      break;
  }
}

struct Terminal {
  const char* what;
  ModelOptions options;
  bool lastCellLeft;  // the last cell cannot be written without scrolling: it is left alone
};

const Terminal kTerminals[] = {
    {"16 colours, delayed wrap, erasing in the colour set", {}, false},
    {"16 colours, each attribute in a sequence of its own", {.attributesInOne = false}, false},
    {"8 colours (bright as bold)", {.colourCount = 8}, false},
    {"no colours (light grounds in reverse)", {.colourCount = 0}, false},
    {"clearing in the terminal's own colours", {.clearUsesBackground = false}, false},
    {"cursor placed by row and column only", {.hasColumnMoves = false}, false},
    {"wider and taller than the page", {.width = 100, .height = 30}, false},
    {"the last cell scrolls, auto margins can be switched off", {.delayedWrap = false}, false},
    {"the last cell scrolls and auto margins stay on", {.delayedWrap = false, .hasAutoWrapSwitch = false}, true},
    {"no auto margins: the last column is written over", {.autoMargins = false}, false},
};

TEST(TerminalUpdateTest, EveryUpdateShowsThePageWithoutScrollingAndCostsNoMoreThanARedraw) {
  for (const Terminal& t : kTerminals) {
    ModelTerminal terminal(t.options);
    TerminalCodes codes = terminal.Codes();
    std::mt19937 random(14);
    TerminalState state;
    VideoPage shown = MenuPage();
    terminal.Feed(PlanRedraw(codes, shown, state));
    ASSERT_EQ(terminal.Differences(shown, t.lastCellLeft), "") << t.what << ", first screen";
    for (int step = 0; step < 200; ++step) {
      VideoPage page = shown;
      Change(page, random);
      TerminalState redrawState = state;
      size_t redraw = PlanRedraw(codes, page, redrawState).size();
      std::string update = PlanUpdate(codes, shown, page, state);
      terminal.Feed(update);
      ASSERT_EQ(terminal.Differences(page, t.lastCellLeft), "") << t.what << ", step " << step;
      EXPECT_LE(update.size(), redraw) << t.what << ", step " << step;
      if (page == shown) {
        EXPECT_EQ(update, "") << t.what << ", step " << step;
      }
      int row = static_cast<int>(random() % kRows), col = static_cast<int>(random() % kColumns);
      terminal.Feed(PlanCursorMove(codes, page, row, col, state));
      ASSERT_EQ(terminal.Differences(page, t.lastCellLeft), "") << t.what << ", cursor after step " << step;
      ASSERT_EQ(terminal.row * 1000 + terminal.col, row * 1000 + col) << t.what << ", cursor after step " << step;
      shown = page;
    }
    EXPECT_EQ(terminal.scrolled, 0) << t.what;
  }
}

TEST(TerminalUpdateTest, ATypedCharacterCostsTheCharacterItself) {
  for (const Terminal& t : kTerminals) {
    ModelTerminal terminal(t.options);
    TerminalCodes codes = terminal.Codes();
    TerminalState state;
    // A date field in yellow on blue inside the menu frame; the cursor stands on its first place.
    VideoPage shown = MenuPage();
    Text(shown, 13, 40, "--/--/--", 0x1E);
    terminal.Feed(PlanRedraw(codes, shown, state));
    terminal.Feed(PlanCursorMove(codes, shown, 13, 40, state));
    const std::string typed = "123126";
    const int places[] = {40, 41, 43, 44, 46, 47};
    for (size_t i = 0; i < typed.size(); ++i) {
      VideoPage page = shown;
      Text(page, 13, places[i], typed.substr(i, 1), 0x1E);
      int next = i + 1 < typed.size() ? places[i + 1] : 47;
      std::string sent = PlanUpdate(codes, shown, page, state);
      sent += PlanCursorMove(codes, page, 13, next, state);
      terminal.Feed(sent);
      ASSERT_EQ(terminal.Differences(page, t.lastCellLeft), "") << t.what;
      // The first one may set the field's colours; then only the "/" that the cursor passes is
      // added, or a move back from after the last place.
      EXPECT_LT(sent.size(), 16u) << t.what << ", character " << i + 1;
      if (next == places[i] + 2) {
        EXPECT_EQ(sent, typed.substr(i, 1) + "/") << t.what << ", character " << i + 1;
      }
      if (i > 0 && next == places[i] + 1) {
        EXPECT_EQ(sent, typed.substr(i, 1)) << t.what << ", character " << i + 1;
      }
      shown = page;
    }
  }
}

TEST(TerminalUpdateTest, TheDigitThatEndsADateAndTheNextDatesMaskCostUnder16Bytes) {
  // The start date's last digit ends its field; the end date's field two rows below draws its
  // mask over the dashes of its prompt and takes the cursor. On a terminal that moves the cursor
  // from where it stands (down a line, back a few columns) that is a few bytes.
  for (const Terminal& t : kTerminals) {
    if (!t.options.hasColumnMoves) continue;
    ModelTerminal terminal(t.options);
    TerminalCodes codes = terminal.Codes();
    TerminalState state;
    VideoPage shown = MenuPage();
    Text(shown, 13, 21, "ENTER START DATE (MM/DD/YY): 01/01/--", 0x1F);
    Text(shown, 15, 21, "ENTER END DATE   (MM/DD/YY): --------", 0x1F);
    terminal.Feed(PlanRedraw(codes, shown, state));
    // The digit before it, which leaves the field's colours set.
    VideoPage typed = shown;
    Text(typed, 13, 56, "2", 0x1F);
    terminal.Feed(PlanUpdate(codes, shown, typed, state));
    terminal.Feed(PlanCursorMove(codes, typed, 13, 57, state));
    shown = typed;
    VideoPage page = shown;
    Text(page, 13, 57, "4", 0x1F);
    Text(page, 15, 50, "--/--/--", 0x1F);
    std::string sent = PlanUpdate(codes, shown, page, state);
    sent += PlanCursorMove(codes, page, 15, 50, state);
    terminal.Feed(sent);
    EXPECT_EQ(terminal.Differences(page, t.lastCellLeft), "") << t.what;
    EXPECT_EQ(terminal.row * 1000 + terminal.col, 15 * 1000 + 50) << t.what;
    EXPECT_LT(sent.size(), 16u) << t.what << ": " << sent;
  }
}

TEST(TerminalUpdateTest, AfterTheLastColumnTheCursorIsPlacedWhereItIsMeant) {
  // Terminals differ in where the cursor stands after a glyph in their last column.
  for (const Terminal& t : kTerminals) {
    for (int back : {1, 2, 5}) {
      ModelTerminal terminal(t.options);
      TerminalCodes codes = terminal.Codes();
      TerminalState state;
      VideoPage shown = MenuPage();
      terminal.Feed(PlanRedraw(codes, shown, state));
      VideoPage page = shown;
      Text(page, 10, 75, "12345", 0x4E);
      terminal.Feed(PlanUpdate(codes, shown, page, state));
      terminal.Feed(PlanCursorMove(codes, page, 10, kColumns - back, state));
      EXPECT_EQ(terminal.row * 1000 + terminal.col, 10 * 1000 + kColumns - back) << t.what << ", " << back << " back";
      EXPECT_EQ(terminal.Differences(page, t.lastCellLeft), "") << t.what;
    }
  }
}

TEST(TerminalUpdateTest, AChangeOfEveryCellCostsNoMoreThanARedraw) {
  // A screen of scattered changes, each of which would need its own colours and cursor move.
  ModelTerminal terminal(ModelOptions{});
  TerminalCodes codes = terminal.Codes();
  TerminalState state;
  VideoPage shown = BlankPage();
  terminal.Feed(PlanRedraw(codes, shown, state));
  VideoPage page = MenuPage();
  for (int cell = 0; cell < kRows * kColumns; cell += 3) {
    page[static_cast<size_t>(cell * 2)] = static_cast<uint8_t>('A' + cell % 26);
    page[static_cast<size_t>(cell * 2 + 1)] = static_cast<uint8_t>(cell % 128);
  }
  TerminalState redrawState = state;
  std::string redraw = PlanRedraw(codes, page, redrawState);
  std::string update = PlanUpdate(codes, shown, page, state);
  terminal.Feed(update);
  EXPECT_EQ(terminal.Differences(page), "");
  EXPECT_LE(update.size(), redraw.size());
}

}  // namespace
}  // namespace platform
