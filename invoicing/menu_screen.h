// The main program's menus, in the frame and with the conventions of the suite's menus: title,
// heading, date and clock, one line for each letter, the letter typed in the box below them, F1
// and F10.
#pragma once

#include <span>
#include <string_view>

namespace invoicing {

struct MenuLine {
  char letter;
  const char* name;  // "Customer File"
  const char* what;  // "Add, Find, Edit And Erase Customers"
};

struct Menu {
  const char* title;     // on the band of row 2
  const char* heading;   // row 4: "M A I N   M E N U"
  const char* subtitle;  // row 5
  std::span<const MenuLine> lines;
  const char* f1;  // the key line's left part: " F1 = Help"
};

// Shows the menu and waits for one of its letters (upper-cased) with the clock running; Esc and
// the keys that are no letter of the menu beep. Returns the letter, or 0 with common::ResultKey
// -59 (F1) or -68 (F10).
char ChooseFromMenu(const Menu& menu);

// One letter of a menu and what it does; true when the user leaves the program (F10) in it.
struct MenuAction {
  char letter;
  bool (*run)();
};

// A menu of the program's files: chooses from it and runs the letter's action, again and again,
// until F1, or until F10 or an action that leaves the program (common::ResultKey F10 then).
void RunSubMenu(const Menu& menu, std::span<const MenuAction> actions);

// A help box over the screen with the lines in it as one block, centred; any key closes it and the
// screen under it is put back.
void ShowHelpBox(std::span<const char* const> lines);

}  // namespace invoicing
