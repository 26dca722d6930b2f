/*
 * Draws a letter menu, reads one letter from it and, for a submenu, runs the matching action until
 * the user leaves. The menu is drawn afresh on each round, so an action need not put the screen
 * back. The outcome has two parts: the letter, and common::ResultKey, which tells F1 from F10 when
 * the letter is 0.
 */
#include "invoicing/menu_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/kv_settings.h"
#include "invoicing/screen_frame.h"

namespace invoicing {
namespace {

constexpr int kFirstLineRow = 8;
constexpr int kChoiceRow = 20;
constexpr int kChoiceCol = 61;
constexpr int kWhatCol = 41;
constexpr size_t kWhatWidth = 79 - kWhatCol;  // up to the column before the frame

void DrawMenu(const Menu& menu) {
  DrawFrame(menu.title, 24);
  common::ShowPrompt(menu.heading, 4, 0, kNoteAttr, false);
  common::ShowPrompt(menu.subtitle, 5, 0, 0x17, false);
  Put("Date:", 6, 7, kInsideAttr);
  Put(" " + common::TodayTextIn(Settings.dateFormat) + " ", 6, 14, 112);
  Put("Time:", 6, 51, kInsideAttr);
  Put(std::string(11, ' '), 6, 56, 112);
  DrawSeparator(7);
  // Seven lines stand on rows 8 to 14, one row apart; five lines stand on rows 9 to 17, two apart.
  const int spacing = menu.lines.size() > 6 ? 1 : 2;
  int row = kFirstLineRow + (spacing == 2 ? 1 : 0);
  for (const MenuLine& line : menu.lines) {
    Put(std::string(" ") + line.letter + " ", row, 9, kTitleAttr);
    std::string name = std::string(line.name) + " ";
    // The name, a blank and the dots fill columns 14 to 39, which leaves column 40 empty before
    // the description.
    name = common::PadRight(name, 26, '.');
    Put(name, row, 14, 0x13);
    Put(std::string_view(line.what).substr(0, kWhatWidth), row, kWhatCol, kNoteAttr);
    row += spacing;
  }
  common::DrawBox(19, 17, 21, 64, kFrameAttr, 0x0F);
  Put("Enter 1st 'LETTER' Of Your Selection:", kChoiceRow, 21, 0x0F);
  DrawKeyLine(menu.f1, "Choose A Letter");
}

}  // namespace

char ChooseFromMenu(const Menu& menu) {
  DrawMenu(menu);
  std::string letters;
  for (const MenuLine& line : menu.lines) letters += line.letter;
  common::ClockSetup(Settings.clock24, false, 9, 6, 58, 112);
  while (true) {
    common::ShowPrompt(" ", kChoiceRow, kChoiceCol, 15, true);
    common::Locate(kChoiceRow, kChoiceCol);
    common::ShowCursor(true);
    // A fresh copy for each try, because ReadMenuKey puts its answer into the string that held the
    // valid letters.
    std::string choices = letters;
    common::ClockOn(true);
    common::ReadMenuKey(choices);
    common::ClockOn(false);
    if (common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10) return 0;
    // A ResultKey of 0 means an ordinary character; other special keys fall through to the beep
    // and another try.
    if (common::ResultKey == 0 && !choices.empty()) return choices[0];
    common::ErrorBeep();
  }
}

void RunSubMenu(const Menu& menu, std::span<const MenuAction> actions) {
  while (true) {
    const char letter = ChooseFromMenu(menu);
    if (letter == 0) return;
    for (const MenuAction& action : actions) {
      // An action that returns false lets the search run on to the end of the list, and then the
      // menu is shown again.
      if (action.letter != letter || !action.run()) continue;
      // Set after the action, which may have left another key there; the caller reads it to learn
      // that the user is leaving the program.
      common::ResultKey = common::key::kF10;
      return;
    }
  }
}

// With five lines the text takes rows 5 to 9, row 10 stays empty, the key prompt is placed at row
// 12 and the box ends on row 14. The bottom is row 9 plus the number of lines, so the list must be
// short enough for the screen.
void ShowHelpBox(std::span<const char* const> lines) {
  // The text, an empty row, the three rows of the "Hit Any Key" frame, then the box's own bottom.
  const int top = 3, keyRow = top + 2 + static_cast<int>(lines.size()) + 2, bottom = keyRow + 2;
  // Saved before the box is drawn, and with the same corners, so that the restore covers all of
  // it.
  common::ScreenRegion under = common::SaveRegion(top, 4, bottom, 78);
  common::DrawBox(top, 4, bottom, 78, 79, 15);
  // One left edge for every line, so that the letters and their indented lines stand in columns.
  size_t widest = 0;
  for (const char* line : lines) widest = std::max(widest, std::string_view(line).size());
  const int col = 1 + common::CentredOffset(80, static_cast<int>(widest));
  int row = top + 2;
  for (const char* line : lines) common::ShowPrompt(line, row++, col, 14, false);
  common::HitAnyKey(keyRow);
  common::RestoreRegion(under);
}

}  // namespace invoicing
