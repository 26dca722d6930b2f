// The packing-list program's two record layouts: a line of a packing list (the "*.CTN" files) and
// an item of the inventory file STOCKBIN.DAT. Integers are little-endian two's complement, money is
// a count of cents, texts are fixed width and padded with blanks, without terminator.
//
// PackingLine, 48 bytes:
//    0   4  float32  LineQuant   quantity (the editor keeps one decimal place); 0 = none
//    4  36  text     LineDesc    description
//   40   4  int32    LinePrice   price of one unit, cents; 0 = none
//   44   4  int32    LineTotal   quantity x price, cents; 0 = none
//
// A packing-list file holds lines 1 to N of the 675-line list back to back, nothing else: N is the
// highest line whose description is not blank or whose total is not 0 (lines inside that range are
// written as they are, cleared ones included). A list without such a line has no file.
//
// InventoryEntry, 44 bytes:
//    0  30  text     StockDesc   item description
//   30   8  -        -           the inventory program's own (this program never reads it)
//   38   4  int32    StockPrice  unit price, cents; 0 = none
//   42   2  int16    StockCat    sales category; 0 or less = none
//
// STOCKBIN.DAT holds up to 735 entries back to back; entries beyond its end are blank.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace packing {

constexpr int kListLines = 675;
constexpr int kLineBytes = 48;
constexpr int kDescWidth = 36;
constexpr int kListBytes = kListLines * kLineBytes;  // 32,400

constexpr int kInventoryEntries = 735;
constexpr int kEntryBytes = 44;
constexpr int kStockDescWidth = 30;
constexpr int kStockOwnWidth = 8;
constexpr int kInventoryBytes = kInventoryEntries * kEntryBytes;  // 32,340

struct PackingLine {
  float LineQuant = 0;
  std::string LineDesc = std::string(kDescWidth, ' ');  // always 36 characters
  int32_t LinePrice = 0;
  int32_t LineTotal = 0;
  friend bool operator==(const PackingLine&, const PackingLine&) = default;
};

// Lines 1 to 675 of a packing list, kept at index 0 to 674.
using PackingTable = std::array<PackingLine, kListLines>;

struct InventoryEntry {
  std::string StockDesc = std::string(kStockDescWidth, ' ');  // always 30 characters
  std::string StockOwn = std::string(kStockOwnWidth, ' ');    // bytes 30-37, written by the demo data
  int32_t StockPrice = 0;
  int16_t StockCat = 0;
};

using InventoryTable = std::array<InventoryEntry, kInventoryEntries>;

// A line's 48 bytes and back.
std::array<uint8_t, kLineBytes> EncodeLine(const PackingLine& line);
PackingLine DecodeLine(std::span<const uint8_t, kLineBytes> bytes);

// Lines 1 to count as the file holds them.
std::vector<uint8_t> EncodeLines(const PackingTable& list, int count);
// The bytes of a file laid over a cleared list from line 1 on, as a straight read into the table
// does: a part of a line at the end fills that line's first bytes, the rest stays cleared.
void DecodeLines(std::span<const uint8_t> bytes, PackingTable& list);

// True for a description of blanks only.
bool IsBlankDesc(const std::string& desc);
// N: the highest line whose description is not blank or whose total is not 0; 0 for none.
int UsedLines(const PackingTable& list);
// L: the highest line whose description is not blank; 0 for none.
int LastDescribedLine(const PackingTable& list);

std::array<uint8_t, kEntryBytes> EncodeEntry(const InventoryEntry& entry);
InventoryEntry DecodeEntry(std::span<const uint8_t, kEntryBytes> bytes);
// The entries of a file's bytes (at most 735) over a blank table; each description loses every
// character of code 32 or less at both ends and is padded with blanks again.
void DecodeInventory(std::span<const uint8_t> bytes, InventoryTable& inventory);

}  // namespace packing
