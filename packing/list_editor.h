// The packing-list editor: 15 of the 675 lines at a time, with quantity, description and price
// fields, line totals, the list total, inserted and deleted lines and the inventory window.
#pragma once

#include "packing/packing_files.h"

namespace packing {

constexpr int kPageLines = 15;
constexpr int kPages = kListLines / kPageLines;  // 45

// The line being edited (1 to 675) while the editor runs.
extern int CurrentLine;

// The page (1 to 45) that shows line n, and the screen row (8 to 22) of line n on it.
constexpr int PageOf(int n) { return (n - 1) / kPageLines + 1; }
constexpr int RowOf(int n) { return n - (kPageLines * PageOf(n) - 14) + 8; }

// The EDIT action: runs until the user leaves a field with Esc, F1 or F10.
void EditPackingList();

// Sums the line totals and shows "PACKING LIST TOTAL = $..." on row 6.
void ShowListTotal();

// Draws list line n on its row of the page.
void DrawListLine(int n);

// A price or total field of a line's row: the amount as "###,###.##", or grey dashes for 0.
void ShowAmountField(double amount, int row, int col);

// The F5 inventory window over the editor: Enter copies the chosen item's description and price
// into CurrentLine.
void PickInventoryItem();

}  // namespace packing
