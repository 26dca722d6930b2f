// The SORT action: the lines of the list in order of their descriptions, blank ones last.
#pragma once

namespace packing {

void SortDialog();

// Sorts the 675 lines by the first 32 characters of their descriptions; quantities, prices and
// totals move with them and lines without a description end up after all others.
void SortPackingList();

}  // namespace packing
