/*
 * Checks how ColoursOf turns a PC attribute byte into terminal colours and flags at 256, 16, 8 and
 * no colours, one table row per case.
 */
#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalColoursTest, PcAttributesInAnsiColours) {
  struct Case {
    const char* what;
    uint8_t attribute;
    int colourCount;
    // In order: text colour, ground colour, bold, blink, reverse; both colours are -1 where the
    // terminal has none.
    CellColours shown;
  };
  // PC colours have blue as 1 and red as 4, ANSI the other way round, so those bits swap: 0x4E is
  // text 14 (8 + 6) on ground 4, shown as 11 (8 + 3) on 1. With 8 colours bold replaces the 8, so
  // 0x0B gives 6 and bold.
  const Case kCases[] = {
      {"light grey on black", 0x07, 256, {7, 0, false, false, false}},
      {"white on blue", 0x1F, 256, {15, 4, false, false, false}},
      {"yellow on red", 0x4E, 16, {11, 1, false, false, false}},
      {"black on cyan", 0x30, 16, {0, 6, false, false, false}},
      {"brown on magenta", 0x56, 16, {3, 5, false, false, false}},
      {"light blue on green", 0x29, 16, {12, 2, false, false, false}},
      {"blinking white on black", 0x8F, 16, {15, 0, false, true, false}},
      {"blinking white on red", 0xCF, 16, {15, 1, false, true, false}},
      {"8 colours: white is bold light grey", 0x1F, 8, {7, 4, true, false, false}},
      {"8 colours: light cyan is bold cyan", 0x0B, 8, {6, 0, true, false, false}},
      {"8 colours: brown stays plain", 0x06, 8, {3, 0, false, false, false}},
      {"no colours: black on light grey is reverse", 0x70, 0, {-1, -1, false, false, true}},
      {"no colours: white on black is bold", 0x0F, 0, {-1, -1, true, false, false}},
      {"no colours: light grey on black is plain", 0x07, 0, {-1, -1, false, false, false}},
  };
  for (const Case& c : kCases) EXPECT_EQ(ColoursOf(c.attribute, c.colourCount), c.shown) << c.what;
}

}  // namespace
}  // namespace platform
