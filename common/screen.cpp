// Screen services: direct writes into the video page and into screen images, attributes, saved
// rectangles, and the packed form of screen images.
#include <algorithm>

#include "common/console.h"

namespace common {
namespace {

constexpr int kCells = platform::kRows * platform::kColumns;

int CellOffset(int row, int col) { return ((row - 1) * platform::kBiosColumns + (col - 1)) * 2; }

// Writes text from (row, col) on: nothing when that is before the page, and only the cells that
// fit before its end.
void WriteCells(uint8_t* page, std::string_view text, int row, int col, int attr) {
  const int offset = CellOffset(row, col);
  if (offset < 0 || offset + 1 >= platform::kPageBytes) return;
  const size_t cells = std::min(text.size(), static_cast<size_t>(platform::kPageBytes - offset) / 2);
  uint8_t* cell = page + offset;
  for (size_t i = 0; i < cells; ++i, cell += 2) {
    cell[0] = static_cast<uint8_t>(text[i]);
    cell[1] = static_cast<uint8_t>(attr);
  }
}

// The part of a row of count cells from (row, col) on that lies on the page: the cells run on in
// page order (a column past 80 is the next row's), and those before the first cell or after the
// last one of the page are left out.
struct PageSpan {
  std::ptrdiff_t pageOffset = 0;  // where the part starts in the page
  size_t skipped = 0;             // bytes of the row before it
  size_t bytes = 0;               // its length in bytes
};

PageSpan RowSpan(int row, int col, int count) {
  PageSpan span;
  if (count <= 0) return span;
  const int start = CellOffset(row, col);
  const int first = std::max(start, 0);
  const int end = std::min(start + count * 2, platform::kPageBytes);
  if (end <= first) return span;
  span.pageOffset = first;
  span.skipped = static_cast<size_t>(first - start);
  span.bytes = static_cast<size_t>(end - first);
  return span;
}

// Packs one half (every second byte of the image, from first) in the run-length form.
void PackHalf(const ScreenImage& image, int first, std::vector<uint8_t>& out) {
  int previous = -1;
  int repeats = 0;
  auto literal = [&out](uint8_t b) {
    out.push_back(b);
    if (b == 0xFF) out.push_back(0x00);
  };
  auto flush = [&] {
    if (repeats <= 2) {
      for (int i = 0; i < repeats; ++i) literal(static_cast<uint8_t>(previous));
    } else {
      out.push_back(0xFF);
      out.push_back(static_cast<uint8_t>(repeats));
    }
    repeats = 0;
  };
  for (int cell = 0; cell < kCells; ++cell) {
    uint8_t b = image[cell * 2 + first];
    if (b == previous) {
      if (++repeats == 255) flush();
    } else {
      if (repeats > 0) flush();
      literal(b);
      previous = b;
    }
  }
  if (repeats > 0) flush();
}

// Unpacks one half; pos moves past the bytes used. False when the bytes are damaged.
bool UnpackHalf(std::span<const uint8_t> packed, size_t& pos, ScreenImage& image, int first) {
  int produced = 0;
  int previous = -1;
  while (produced < kCells) {
    if (pos >= packed.size()) return false;
    uint8_t b = packed[pos++];
    if (b != 0xFF) {
      image[produced++ * 2 + first] = b;
      previous = b;
      continue;
    }
    if (pos >= packed.size()) return false;
    uint8_t n = packed[pos++];
    if (n == 0) {
      image[produced++ * 2 + first] = 0xFF;
      previous = 0xFF;
      continue;
    }
    if (previous < 0 || produced + n > kCells) return false;
    for (int i = 0; i < n; ++i) image[produced++ * 2 + first] = static_cast<uint8_t>(previous);
  }
  return true;
}

}  // namespace

void PrintAt(std::string_view text, int row, int col, int attr) {
  if (text.empty()) return;
  WriteCells(platform::Current().Video().data(), text, row, col, attr);
}

void RepeatAt(char c, int count, int row, int col, int attr) {
  if (CellOffset(row, col) < 0) return;  // as PrintAt: nothing before the page
  const PageSpan span = RowSpan(row, col, count);
  auto& page = platform::Current().Video();
  for (size_t i = 0; i < span.bytes; i += 2) {
    page[static_cast<size_t>(span.pageOffset) + i] = static_cast<uint8_t>(c);
    page[static_cast<size_t>(span.pageOffset) + i + 1] = static_cast<uint8_t>(attr);
  }
}

void ImageWriteAt(ScreenImage& image, std::string_view text, int row, int col, int attr) {
  if (text.empty()) return;
  WriteCells(image.data(), text, row, col, attr);
}

int MakeAttr(int fg, int bg) { return (bg & 15) * 16 + (fg & 16) * 8 + (fg & 15); }

ScreenRegion SaveRegion(int top, int left, int bottom, int right) {
  ScreenRegion region{top, left, bottom, right, {}};
  if (top > bottom || left > right) return region;
  const auto& page = platform::Current().Video();
  const int width = right - left + 1;
  // Cells off the page are kept as blanks in light grey.
  region.cells.resize(static_cast<size_t>(bottom - top + 1) * static_cast<size_t>(width) * 2);
  for (size_t i = 0; i < region.cells.size(); i += 2) {
    region.cells[i] = ' ';
    region.cells[i + 1] = 7;
  }
  size_t to = 0;
  for (int row = top; row <= bottom; ++row, to += static_cast<size_t>(width) * 2) {
    const PageSpan span = RowSpan(row, left, width);
    if (span.bytes > 0) std::copy_n(page.begin() + span.pageOffset, span.bytes, region.cells.begin() + to + span.skipped);
  }
  return region;
}

void RestoreRegion(std::span<const uint8_t> cells, int top, int left, int bottom, int right) {
  if (left > right) return;
  auto& page = platform::Current().Video();
  if (left == 1 && right == platform::kColumns && top >= 1 && top <= bottom && bottom <= platform::kRows) {
    // Whole rows of the page lie one after the other: the cells go back in one piece.
    const size_t bytes = std::min(cells.size() / 2 * 2, static_cast<size_t>(bottom - top + 1) * platform::kColumns * 2);
    std::copy_n(cells.begin(), bytes, page.begin() + CellOffset(top, 1));
    return;
  }
  const int width = right - left + 1;
  size_t from = 0;
  for (int row = top; row <= bottom; ++row) {
    // As many whole cells of this row as cells holds.
    const int given = static_cast<int>(std::min<size_t>(static_cast<size_t>(width), (cells.size() - from) / 2));
    const PageSpan span = RowSpan(row, left, given);
    if (span.bytes > 0) std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(from + span.skipped), span.bytes, page.begin() + span.pageOffset);
    if (given < width) return;
    from += static_cast<size_t>(width) * 2;
  }
}

void RestoreRegion(const ScreenRegion& region) {
  RestoreRegion(region.cells, region.top, region.left, region.bottom, region.right);
}

std::vector<uint8_t> PackScreen(const ScreenImage& image) {
  std::vector<uint8_t> out;
  PackHalf(image, 0, out);
  PackHalf(image, 1, out);
  return out;
}

bool UnpackScreen(std::span<const uint8_t> packed, ScreenImage& image) {
  size_t pos = 0;
  return UnpackHalf(packed, pos, image, 0) && UnpackHalf(packed, pos, image, 1);
}

}  // namespace common
