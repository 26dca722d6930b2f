/*
 * Turns packing-list lines and inventory entries into fixed-length records and back. Encoding puts
 * each field at a fixed byte offset. Decoding first lays the file's bytes over an image of blank
 * records, so a short or empty file gives blank entries, and then overwrites the whole table. The
 * line searches run from the end of the list and give line numbers counted from 1.
 */
#include "packing/packing_files.h"

#include <algorithm>

#include "store/records/record_bytes.h"

namespace packing {
namespace {

namespace record_bytes = store::record_bytes;

// The cast keeps codes 128 to 255 from turning negative, and so passing as control characters,
// where char is signed.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// count blank records with a file's bytes laid over them from the first on, as a straight read
// into the table does: a part of a record at the end fills that record's first bytes, the rest of
// it stays blank; bytes past the last record are not read.
template <size_t kBytes>
std::vector<uint8_t> OverBlankRecords(std::span<const uint8_t> bytes, const std::array<uint8_t, kBytes>& blank,
                                      size_t count) {
  std::vector<uint8_t> image;
  image.reserve(count * kBytes);
  for (size_t i = 0; i < count; ++i) image.insert(image.end(), blank.begin(), blank.end());
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  return image;
}

template <size_t kBytes>
std::span<const uint8_t, kBytes> RecordAt(const std::vector<uint8_t>& image, size_t index) {
  // A view into image, not a copy: index must be below the record count, and image must outlive
  // the span.
  return std::span<const uint8_t, kBytes>(&image[index * kBytes], kBytes);
}

}  // namespace

std::array<uint8_t, kLineBytes> EncodeLine(const PackingLine& line) {
  std::array<uint8_t, kLineBytes> bytes{};
  record_bytes::Writer out(bytes);
  out.Float(0, line.LineQuant);
  out.Text(4, kDescWidth, line.LineDesc);
  out.Int32(40, line.LinePrice);
  out.Int32(44, line.LineTotal);
  return bytes;
}

PackingLine DecodeLine(std::span<const uint8_t, kLineBytes> bytes) {
  record_bytes::Reader in(bytes);
  PackingLine line;
  line.LineQuant = in.Float(0);
  line.LineDesc = in.Text(4, kDescWidth);
  line.LinePrice = in.Int32(40);
  line.LineTotal = in.Int32(44);
  return line;
}

std::vector<uint8_t> EncodeLines(const PackingTable& list, int count) {
  // A negative count gives no bytes, and one above 675 gives the full list.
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
  // The filler is an encoded default line because an image of zero bytes would not hold the blanks
  // that IsBlankDesc looks for.
  std::vector<uint8_t> image = OverBlankRecords(bytes, EncodeLine(PackingLine{}), list.size());
  for (size_t n = 0; n < list.size(); ++n) list[n] = DecodeLine(RecordAt<kLineBytes>(image, n));
}

bool IsBlankDesc(const std::string& desc) {
  // An empty string counts as blank too.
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
  record_bytes::Writer out(bytes);
  out.Text(0, kStockDescWidth, entry.StockDesc);
  out.Text(30, kStockOwnWidth, entry.StockOwn);
  out.Int32(38, entry.StockPrice);
  out.Int16(42, entry.StockCat);
  return bytes;
}

InventoryEntry DecodeEntry(std::span<const uint8_t, kEntryBytes> bytes) {
  record_bytes::Reader in(bytes);
  InventoryEntry entry;
  entry.StockDesc = in.Text(0, kStockDescWidth);
  entry.StockOwn = in.Text(30, kStockOwnWidth);
  entry.StockPrice = in.Int32(38);
  entry.StockCat = in.Int16(42);
  return entry;
}

void DecodeInventory(std::span<const uint8_t> bytes, InventoryTable& inventory) {
  std::vector<uint8_t> image = OverBlankRecords(bytes, EncodeEntry(InventoryEntry{}), inventory.size());
  for (size_t i = 0; i < inventory.size(); ++i) {
    inventory[i] = DecodeEntry(RecordAt<kEntryBytes>(image, i));
    std::string& desc = inventory[i].StockDesc;
    auto first = std::find_if_not(desc.begin(), desc.end(), IsControlOrBlank);
    // base() is the position just after the last kept character. For a description of blanks only,
    // first is the end and this is the beginning, so first < end fails and kept stays empty.
    auto end = std::find_if_not(desc.rbegin(), desc.rend(), IsControlOrBlank).base();
    std::string kept = first < end ? std::string(first, end) : std::string();
    kept.resize(kStockDescWidth, ' ');
    desc = kept;
  }
}

}  // namespace packing
