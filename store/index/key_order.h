// The byte order of index keys: two keys of the same length compared as memcmp compares them, eight
// bytes at a time. The index check compares every key of a walk with its neighbours, and the data
// directory's check and rebuild compare every sorted entry, so this comparison is their hot path.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace store {

// Below, equal or above zero as a sorts before, with or after b over size bytes.
inline int CompareKeyBytes(const uint8_t* a, const uint8_t* b, size_t size) {
  size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + at, 8);
    std::memcpy(&y, b + at, 8);
    if (x != y) {
      if constexpr (std::endian::native == std::endian::little) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
      }
      return x < y ? -1 : 1;
    }
  }
  for (; at < size; ++at) {
    if (a[at] != b[at]) return a[at] < b[at] ? -1 : 1;
  }
  return 0;
}

}  // namespace store
