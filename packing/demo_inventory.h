// A demo inventory file: STOCKBIN.DAT with the stock of a small business, for trying the packing
// lists' inventory window on a demo data directory.
#pragma once

#include <vector>

#include "packing/packing_files.h"

namespace packing {

// The demo items, in the order they are written.
std::vector<InventoryEntry> DemoInventory();

// Writes DemoInventory() as STOCKBIN.DAT in the current directory (replacing one that is there).
// 0 or the DOS error.
int WriteDemoInventory();

}  // namespace packing
