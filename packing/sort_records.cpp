#include "packing/sort_records.h"

#include <algorithm>
#include <array>
#include <vector>

namespace packing {
namespace {

class RecordArray {
 public:
  RecordArray(std::span<uint8_t> records, int recordLength, int firstKey, int lastKey)
      : records_(records), length_(static_cast<size_t>(recordLength)),
        keyStart_(static_cast<size_t>(firstKey - 1)), keyLength_(static_cast<size_t>(lastKey - firstKey + 1)) {}

  const uint8_t* Key(int record) const { return &records_[static_cast<size_t>(record) * length_ + keyStart_]; }

  // Below 0, 0 or above 0 as key a sorts before, with or after key b.
  int Compare(const uint8_t* a, const uint8_t* b) const {
    for (size_t i = 0; i < keyLength_; ++i) {
      int x = static_cast<int8_t>(a[i]);
      int y = static_cast<int8_t>(b[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
  int Compare(int a, int b) const { return Compare(Key(a), Key(b)); }

  void Exchange(int a, int b) {
    if (a == b) return;
    auto first = records_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(a) * length_);
    auto second = records_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(b) * length_);
    std::swap_ranges(first, first + static_cast<std::ptrdiff_t>(length_), second);
  }

  size_t KeyLength() const { return keyLength_; }

 private:
  std::span<uint8_t> records_;
  size_t length_;
  size_t keyStart_;
  size_t keyLength_;
};

struct Part {
  int first;
  int count;
};

}  // namespace

void SortRecords(std::span<uint8_t> records, int recordLength, int firstKey, int lastKey, int count) {
  if (recordLength <= 0 || firstKey < 1 || lastKey < firstKey || lastKey > recordLength || count < 2) return;
  count = std::min<int>(count, static_cast<int>(records.size() / static_cast<size_t>(recordLength)));
  RecordArray array(records, recordLength, firstKey, lastKey);
  std::vector<uint8_t> pivot(array.KeyLength());

  // The smaller part of every split is sorted first, so at most log2(count) parts wait here.
  std::array<Part, 64> waiting{};
  int waitingCount = 0;
  waiting[waitingCount++] = Part{0, count};
  while (waitingCount > 0) {
    Part part = waiting[--waitingCount];
    while (part.count >= 2) {
      int low = part.first;
      int high = part.first + part.count - 1;
      int middle = low + (part.count - 1) / 2;
      // The median of the first, middle and last records goes to the middle and is the pivot.
      if (array.Compare(middle, low) < 0) array.Exchange(middle, low);
      if (array.Compare(high, low) < 0) array.Exchange(high, low);
      if (array.Compare(high, middle) < 0) array.Exchange(high, middle);
      std::copy_n(array.Key(middle), pivot.size(), pivot.begin());

      int i = low;
      int j = high;
      while (i <= j) {
        while (array.Compare(array.Key(i), pivot.data()) < 0) ++i;
        while (array.Compare(array.Key(j), pivot.data()) > 0) --j;
        if (i <= j) {
          array.Exchange(i, j);
          ++i;
          --j;
        }
      }
      Part left{low, j - low + 1};
      Part right{i, high - i + 1};
      if (left.count < right.count) std::swap(left, right);
      // left is now the larger part: it waits while the smaller one is sorted.
      if (left.count >= 2) waiting[waitingCount++] = left;
      part = right;
    }
  }
}

}  // namespace packing
