#include "packing/packing_files.h"

#include <algorithm>
#include <bit>

namespace packing {
namespace {

void PutU32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
  return value;
}

void PutText(uint8_t* at, const std::string& text, size_t width) {
  for (size_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(i < text.size() ? text[i] : ' ');
}

std::string GetText(const uint8_t* at, size_t width) { return std::string(reinterpret_cast<const char*>(at), width); }

bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::array<uint8_t, kLineBytes> EncodeLine(const PackingLine& line) {
  std::array<uint8_t, kLineBytes> bytes{};
  PutU32(&bytes[0], std::bit_cast<uint32_t>(line.LineQuant));
  PutText(&bytes[4], line.LineDesc, kDescWidth);
  PutU32(&bytes[40], static_cast<uint32_t>(line.LinePrice));
  PutU32(&bytes[44], static_cast<uint32_t>(line.LineTotal));
  return bytes;
}

PackingLine DecodeLine(std::span<const uint8_t, kLineBytes> bytes) {
  PackingLine line;
  line.LineQuant = std::bit_cast<float>(GetU32(&bytes[0]));
  line.LineDesc = GetText(&bytes[4], kDescWidth);
  line.LinePrice = static_cast<int32_t>(GetU32(&bytes[40]));
  line.LineTotal = static_cast<int32_t>(GetU32(&bytes[44]));
  return line;
}

std::vector<uint8_t> EncodeLines(const PackingTable& list, int count) {
  count = std::clamp(count, 0, kListLines);
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(count) * kLineBytes);
  for (int n = 0; n < count; ++n) {
    auto line = EncodeLine(list[n]);
    bytes.insert(bytes.end(), line.begin(), line.end());
  }
  return bytes;
}

void DecodeLines(std::span<const uint8_t> bytes, PackingTable& list) {
  std::vector<uint8_t> image = EncodeLines(PackingTable{}, kListLines);
  std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), image.size()), image.begin());
  for (int n = 0; n < kListLines; ++n) {
    list[n] = DecodeLine(std::span<const uint8_t, kLineBytes>(&image[static_cast<size_t>(n) * kLineBytes], kLineBytes));
  }
}

bool IsBlankDesc(const std::string& desc) {
  return std::all_of(desc.begin(), desc.end(), [](char c) { return c == ' '; });
}

int UsedLines(const PackingTable& list) {
  for (int n = kListLines; n >= 1; --n) {
    if (!IsBlankDesc(list[n - 1].LineDesc) || list[n - 1].LineTotal != 0) return n;
  }
  return 0;
}

int LastDescribedLine(const PackingTable& list) {
  for (int n = kListLines; n >= 1; --n) {
    if (!IsBlankDesc(list[n - 1].LineDesc)) return n;
  }
  return 0;
}

std::array<uint8_t, kEntryBytes> EncodeEntry(const InventoryEntry& entry) {
  std::array<uint8_t, kEntryBytes> bytes{};
  PutText(&bytes[0], entry.StockDesc, kStockDescWidth);
  PutText(&bytes[30], entry.StockOwn, kStockOwnWidth);
  PutU32(&bytes[38], static_cast<uint32_t>(entry.StockPrice));
  auto category = static_cast<uint16_t>(entry.StockCat);
  bytes[42] = static_cast<uint8_t>(category);
  bytes[43] = static_cast<uint8_t>(category >> 8);
  return bytes;
}

InventoryEntry DecodeEntry(std::span<const uint8_t, kEntryBytes> bytes) {
  InventoryEntry entry;
  entry.StockDesc = GetText(&bytes[0], kStockDescWidth);
  entry.StockOwn = GetText(&bytes[30], kStockOwnWidth);
  entry.StockPrice = static_cast<int32_t>(GetU32(&bytes[38]));
  entry.StockCat = static_cast<int16_t>(static_cast<uint16_t>(bytes[42] | (bytes[43] << 8)));
  return entry;
}

void DecodeInventory(std::span<const uint8_t> bytes, InventoryTable& inventory) {
  inventory = InventoryTable{};
  size_t whole = std::min<size_t>(bytes.size() / kEntryBytes, kInventoryEntries);
  // A part of an entry at the end of the file fills that entry's first bytes over a blank entry.
  std::array<uint8_t, kEntryBytes> last = EncodeEntry(InventoryEntry{});
  size_t rest = whole < kInventoryEntries ? bytes.size() - whole * kEntryBytes : 0;
  for (size_t i = 0; i < whole + (rest > 0 ? 1 : 0); ++i) {
    if (i < whole) {
      inventory[i] = DecodeEntry(std::span<const uint8_t, kEntryBytes>(&bytes[i * kEntryBytes], kEntryBytes));
    } else {
      std::copy_n(&bytes[i * kEntryBytes], rest, last.begin());
      inventory[i] = DecodeEntry(last);
    }
  }
  for (InventoryEntry& entry : inventory) {
    std::string& desc = entry.StockDesc;
    auto first = std::find_if_not(desc.begin(), desc.end(), IsControlOrBlank);
    auto end = std::find_if_not(desc.rbegin(), desc.rend(), IsControlOrBlank).base();
    std::string kept = first < end ? std::string(first, end) : std::string();
    kept.resize(kStockDescWidth, ' ');
    desc = kept;
  }
}

}  // namespace packing
