#include "packing/demo_inventory.h"

#include "common/console.h"
#include "packing/list_files.h"
#include "platform/platform.h"

namespace packing {
namespace {

struct DemoItem {
  const char* desc;
  const char* bin;  // bytes 30-37: the stock bin the item is kept in
  int32_t cents;
  int16_t category;
};

// An office and shipping supplies dealer's stock.
constexpr DemoItem kItems[] = {
    {"COPY PAPER 20LB LETTER REAM", "A-01-01", 429, 1},
    {"COPY PAPER 20LB LEGAL REAM", "A-01-02", 569, 1},
    {"COPY PAPER CASE 10 REAMS", "A-01-03", 3995, 1},
    {"TRACTOR FEED PAPER 2700 SH", "A-02-01", 3450, 1},
    {"MAILING LABELS 1X4 5000/BX", "A-02-02", 2275, 1},
    {"MANILA FOLDERS LETTER 100/BX", "A-03-01", 899, 2},
    {"HANGING FOLDERS LEGAL 25/BX", "A-03-02", 1149, 2},
    {"3-RING BINDER 1 INCH", "A-03-03", 349, 2},
    {"3-RING BINDER 2 INCH", "A-03-04", 549, 2},
    {"INDEX CARDS 3X5 RULED 100", "A-04-01", 129, 2},
    {"BALLPOINT PENS BLUE DOZEN", "B-01-01", 299, 3},
    {"BALLPOINT PENS BLACK DOZEN", "B-01-02", 299, 3},
    {"PENCILS NO. 2 DOZEN", "B-01-03", 179, 3},
    {"HIGHLIGHTERS YELLOW 12/PK", "B-01-04", 649, 3},
    {"PERMANENT MARKERS BLACK 12", "B-02-01", 795, 3},
    {"STAPLES STANDARD 5000/BX", "B-02-02", 249, 3},
    {"DESK STAPLER FULL STRIP", "B-02-03", 1295, 4},
    {"STAPLE REMOVER", "B-02-04", 159, 4},
    {"TAPE DISPENSER HEAVY", "B-03-01", 1095, 4},
    {"SCISSORS 8 INCH STRAIGHT", "B-03-02", 689, 4},
    {"PAPER CLIPS NO. 1 100/BX", "B-03-03", 69, 4},
    {"BINDER CLIPS MEDIUM 12/BX", "B-03-04", 189, 4},
    {"PRINTER RIBBON EPSON FX/LX", "C-01-01", 695, 5},
    {"PRINTER RIBBON OKIDATA 182", "C-01-02", 595, 5},
    {"LASER TONER CARTRIDGE", "C-01-03", 8995, 5},
    {"DISKETTES 3.5 HD 10/BOX", "C-02-01", 1299, 5},
    {"DISKETTES 5.25 DD 10/BOX", "C-02-02", 699, 5},
    {"DISKETTE STORAGE BOX 80", "C-02-03", 1495, 5},
    {"SURGE PROTECTOR 6 OUTLET", "C-03-01", 2495, 6},
    {"PRINTER CABLE PARALLEL 10FT", "C-03-02", 1195, 6},
    {"CORRUGATED BOX 12X12X12", "D-01-01", 125, 7},
    {"CORRUGATED BOX 18X12X12", "D-01-02", 165, 7},
    {"CORRUGATED BOX 24X18X18", "D-01-03", 295, 7},
    {"PACKING TAPE 2IN X 110YD", "D-02-01", 329, 7},
    {"TAPE GUN DISPENSER", "D-02-02", 1450, 7},
    {"BUBBLE WRAP 12IN X 30FT", "D-02-03", 895, 7},
    {"PACKING PEANUTS 3 CU FT", "D-03-01", 1275, 7},
    {"SHIPPING LABELS 4X6 100", "D-03-02", 795, 7},
    {"PADDED MAILERS 6X10 25/PK", "D-03-03", 1395, 7},
    {"STRETCH WRAP 18IN ROLL", "D-04-01", 2150, 7},
    {"DESK CHAIR SWIVEL", "E-01-01", 14900, 8},
    {"FILE CABINET 4 DRAWER", "E-01-02", 18995, 8},
    {"BOOKCASE 5 SHELF OAK", "E-01-03", 12950, 8},
    {"DESK LAMP HALOGEN", "E-02-01", 3995, 8},
    {"CALCULATOR PRINTING 12 DIG", "E-02-02", 5495, 9},
    {"ADDING MACHINE ROLLS 12/PK", "E-02-03", 849, 9},
    {"TYPEWRITER CORRECTION TAPE", "E-03-01", 495, 9},
    {"DELIVERY CHARGE LOCAL", "", 1500, 12},
    {"FREIGHT HANDLING PER CRATE", "", 2500, 12},
};

}  // namespace

std::vector<InventoryEntry> DemoInventory() {
  std::vector<InventoryEntry> entries;
  for (const DemoItem& item : kItems) {
    InventoryEntry entry;
    entry.StockDesc = common::PadRight(item.desc, kStockDescWidth);
    entry.StockOwn = common::PadRight(item.bin, kStockOwnWidth);
    entry.StockPrice = item.cents;
    entry.StockCat = item.category;
    entries.push_back(entry);
  }
  return entries;
}

int WriteDemoInventory() {
  std::vector<uint8_t> bytes;
  for (const InventoryEntry& entry : DemoInventory()) {
    auto encoded = EncodeEntry(entry);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  int handle = 0;
  int error = common::FileCreate(kInventoryFile, 0, handle);
  if (error != 0) return error;
  uint32_t done = 0;
  int writeError = 0;
  common::BlockWrite(handle, bytes, done, writeError);
  int flushError = common::FileFlush(handle);
  common::FileClose(handle);
  return writeError != 0 ? writeError : flushError;
}

}  // namespace packing
