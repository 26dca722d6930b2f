// The PRINT action: the title number and copies dialogue, and the printed packing list in pages of
// 66 lines (13 heading lines, 50 numbered item lines, 3 blank lines).
#pragma once

#include <string>

namespace packing {

void PrintDialog();

// Prints copies of the list under titleId, until the page on which the last described line stands
// is finished; Esc stops at once. Nothing is printed for a list without descriptions.
void PrintPackingList(const std::string& titleId, int copies);

}  // namespace packing
