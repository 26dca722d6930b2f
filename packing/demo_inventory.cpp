/*
 * Builds a fixed stock list and writes it as an inventory file. DemoInventory turns the table into
 * entries, and WriteDemoInventory encodes those same entries, so the list in memory and the file
 * agree in content and order.
 */
#include "packing/demo_inventory.h"

#include "common/console.h"
#include "packing/list_files.h"
#include "platform/platform.h"

namespace packing {
namespace {

struct DemoItem {
  // Keep a new text within kStockDescWidth: nothing in this file checks its length.
  const char* desc;
  // Empty for the rentals, labor and charges in categories 10 to 12, which gives a field of
  // blanks.
  const char* bin;  // bytes 30-37: the stock bin the item is kept in
  // The price in whole cents, copied unchanged to StockPrice: 1495 stands for 14.95.
  int32_t cents;
  // Runs from 1 to 12 in the table and is copied as it is, so a number outside that range would go
  // into the file unnoticed.
  int16_t category;
};

// A builders' supply dealer's stock, in the demo company's twelve sales categories.
constexpr DemoItem kItems[] = {
    {"CLAW HAMMER 16 OZ FIBERGLASS", "A-01-01", 1495, 1},
    {"RIP HAMMER 20 OZ STEEL", "A-01-02", 2295, 1},
    {"HANDSAW 26 IN 8 POINT", "A-01-03", 1895, 1},
    {"TAPE MEASURE 25 FT", "A-02-01", 1149, 1},
    {"SCREWDRIVER SET 6 PIECE", "A-02-02", 1295, 1},
    {"CHALK LINE REEL 100 FT", "A-02-03", 695, 1},
    {"LEVEL 24 IN ALUMINUM", "A-02-04", 2450, 1},
    {"COPPER PIPE 1/2 IN X 10 FT", "B-01-01", 899, 2},
    {"PVC PIPE 2 IN X 10 FT", "B-01-02", 649, 2},
    {"PVC ELBOW 2 IN 90 DEGREE", "B-01-03", 89, 2},
    {"BALL VALVE 1/2 IN BRASS", "B-01-04", 1095, 2},
    {"SOLDER LEAD FREE 1 LB", "B-02-01", 1795, 2},
    {"WAX RING TOILET BOWL", "B-02-02", 349, 2},
    {"ROMEX 12/2 WITH GROUND 250FT", "C-01-01", 8995, 3},
    {"DUPLEX OUTLET 15 AMP", "C-01-02", 79, 3},
    {"SINGLE POLE SWITCH 15 AMP", "C-01-03", 69, 3},
    {"OUTLET BOX PLASTIC 1 GANG", "C-01-04", 45, 3},
    {"WIRE NUTS ASSORTED 100/BX", "C-02-01", 595, 3},
    {"LATEX FLAT WHITE 1 GAL", "D-01-01", 1499, 4},
    {"EXTERIOR SEMIGLOSS 1 GAL", "D-01-02", 1899, 4},
    {"PAINT ROLLER 9 IN WITH COVER", "D-01-03", 599, 4},
    {"BRUSH 3 IN POLYESTER", "D-02-01", 695, 4},
    {"DROP CLOTH 9X12 CANVAS", "D-02-02", 1395, 4},
    {"2X4 STUD 8 FT KD", "E-01-01", 249, 5},
    {"2X6 12 FT #2 PINE", "E-01-02", 729, 5},
    {"PLYWOOD 1/2 IN CDX 4X8", "E-01-03", 1595, 5},
    {"OSB 7/16 IN 4X8", "E-01-04", 1195, 5},
    {"TREATED 4X4 8 FT", "E-02-01", 895, 5},
    {"GARDEN HOSE 5/8 IN X 50 FT", "F-01-01", 1995, 6},
    {"ROUND POINT SHOVEL", "F-01-02", 1695, 6},
    {"LEAF RAKE 24 TINE", "F-01-03", 1195, 6},
    {"WHEELBARROW 6 CU FT", "F-02-01", 6995, 6},
    {"COMMON NAILS 16D 5 LB", "G-01-01", 549, 7},
    {"DECK SCREWS 3 IN 1 LB", "G-01-02", 795, 7},
    {"DRYWALL SCREWS 1-5/8 5 LB", "G-01-03", 1895, 7},
    {"CARRIAGE BOLT 1/2X6 10/BX", "G-02-01", 895, 7},
    {"CONCRETE MIX 80 LB BAG", "H-01-01", 429, 8},
    {"MORTAR MIX 60 LB BAG", "H-01-02", 519, 8},
    {"CONCRETE BLOCK 8X8X16", "H-01-03", 149, 8},
    {"REBAR 1/2 IN X 10 FT", "H-02-01", 499, 8},
    {"SHINGLES 3-TAB BUNDLE", "I-01-01", 2495, 9},
    {"ROOFING FELT 15 LB ROLL", "I-01-02", 1995, 9},
    {"ROOFING NAILS 1-1/4 5 LB", "I-01-03", 995, 9},
    {"DRIP EDGE 10 FT ALUMINUM", "I-02-01", 549, 9},
    {"CONCRETE MIXER RENTAL DAY", "", 3500, 10},
    {"TILE SAW RENTAL DAY", "", 4500, 10},
    {"INSTALLATION LABOR HOUR", "", 3250, 11},
    {"DELIVERY CHARGE LOCAL", "", 1500, 12},
    {"FREIGHT HANDLING PER CRATE", "", 2500, 12},
};

}  // namespace

std::vector<InventoryEntry> DemoInventory() {
  std::vector<InventoryEntry> entries;
  for (const DemoItem& item : kItems) {
    // A new entry for each item, so that no value carries over from the one before.
    InventoryEntry entry;
    // Both texts are filled up with blanks to the widths of their fields, as the table holds them
    // at their natural length.
    entry.StockDesc = common::PadRight(item.desc, kStockDescWidth);
    entry.StockOwn = common::PadRight(item.bin, kStockOwnWidth);
    entry.StockPrice = item.cents;
    entry.StockCat = item.category;
    entries.push_back(entry);
  }
  return entries;
}

int WriteDemoInventory() {
  // All records are gathered in memory and written by one call, so encoding is finished before the
  // file is touched.
  std::vector<uint8_t> bytes;
  for (const InventoryEntry& entry : DemoInventory()) {
    auto encoded = EncodeEntry(entry);
    // The records follow each other directly, with no header or separator added here; a reader has
    // to find them by their encoded length.
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  // The result goes back to the caller unexamined; no message is shown here.
  return common::WriteFileBytes(kInventoryFile, bytes);
}

}  // namespace packing
