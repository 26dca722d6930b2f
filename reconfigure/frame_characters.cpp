// Item G of the printed output settings: the frame characters of printed page headings, graphic
// (styles A-C) or plain text (styles D-F), after a warning about printers that cannot print them.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/printed_output_items.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

// Code page 437 characters of the styles and their samples.
constexpr char kLine = '\xC4', kShade = '\xB1', kBlock = '\xDB', kTripleBar = '\xF0';

struct FrameStyle {
  char letter;
  char horizontal, left, right;
};
const FrameStyle kStyles[] = {
    {'A', kLine, kShade, kShade}, {'B', kLine, kBlock, kBlock}, {'C', kLine, kTripleBar, kTripleBar},
    {'D', '=', '\\', '/'},        {'E', '-', '<', '>'},          {'F', '-', '|', '|'},
};

std::string Run(char c, size_t count) { return std::string(count, c); }

// One sample line: a graphic half and a text half, each 4 characters of label and 28 of sample.
void ShowSample(int row, const std::string& graphicLabel, const std::string& graphic, const std::string& textLabel,
                const std::string& text) {
  common::ShowPrompt(graphicLabel + graphic + std::string(10, ' ') + textLabel + text, row, 0, 112, false);
}

// The warning; true when the user goes on to the styles (C, or Esc and Up).
bool ContinueAfterWarning() {
  ClearProgramScreen(true);
  ShowKeyLine();
  common::DrawBox(2, 3, 17, 78, 63, 15);
  common::PrintAt("SET UP 'KV.EXE' TO USE GRAPHIC OR TEXT CHARACTERS", 3, 15, 15);
  const std::pair<int, const char*> lines[] = {
      {5, "This routine will configure KV.EXE for printouts with Extended"},
      {6, "Graphic characters or with Non-Graphic (Text) characters."},
      {8, "WARNING: Some Printers/Computers are NOT capable of printing"},
      {9, "Graphic Characters. If you choose one of the Graphic Character"},
      {10, "selections, and afterwards KV.EXE won't run or print properly,"},
      {11, "then come back to here and choose a 'TEXT' selection."},
      {13, "KV.EXE's default setting is to print using 'TEXT' Characters."},
      {14, "To reset KV.EXE to ALL original defaults, simply select the"},
      {15, "'RESET TO DEFAULT SETTINGS' choice on the Main Menu."},
  };
  for (const auto& [row, text] : lines) common::PrintAt(text, row, 9, 14);
  ShowPanel(" CONTINUE OR QUIT (C/Q): ");
  ReadChoiceKey("CQ");
  if (common::ResultKey == kF1 || common::ResultKey == kF10) return false;
  return !(common::ResultKey == 0 && common::LastKeyText == "Q");
}

void DrawStyles() {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 10, 7, 70, 63, 15);
  common::ShowPrompt("PRINT USING GRAPHIC CHARACTERS - A, B, or C", 3, 0, 14, false);
  common::ShowPrompt("PRINT USING 'TEXT'  CHARACTERS - D, E, or F", 4, 0, 14, false);
  common::SetColors(0, 7);
  common::DrawBox(9, 1, 23, 80, 112, 112);
  common::ShowPrompt("    GRAPHICS" + std::string(32, ' ') + "NORMAL TEXT", 10, 0, 112, false);
  const std::string blank(4, ' ');
  for (int row : {12, 14}) ShowSample(row, blank, Run(kLine, 28), blank, Run('=', 28));
  ShowSample(13, "A - ", Run(kShade, 28), "D - ", Run('\\', 14) + Run('/', 14));
  for (int row : {16, 18, 20, 22}) ShowSample(row, blank, Run(kLine, 28), blank, Run('-', 28));
  ShowSample(17, "B - ", Run(kBlock, 28), "E - ", Run('<', 14) + Run('>', 14));
  ShowSample(21, "C - ", Run(kTripleBar, 28), "F - ", Run('|', 28));
}

}  // namespace

void ChooseFrameCharacters() {
  if (!ContinueAfterWarning()) return;
  DrawStyles();
  common::ShowPrompt("MAKE YOUR SELECTION (A/B/C/D/E/F): ", 6, 0, 15, true);
  ReadChoiceKey("ABCDEF");
  if (common::ResultKey != 0) return;
  for (const FrameStyle& style : kStyles) {
    if (common::LastKeyText[0] != style.letter) continue;
    Settings[setting::HorizontalLineChar] = std::string(1, style.horizontal);
    Settings[setting::LeftFillerChar] = std::string(1, style.left);
    Settings[setting::RightFillerChar] = std::string(1, style.right);
  }
}

}  // namespace reconfigure
