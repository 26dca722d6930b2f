// A test's index file: a session directory with one open index, and helpers to make keys and to
// build and read node bytes by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "store/index/btree_index.h"
#include "store/index/index_check.h"
#include "tests/support/session.h"

namespace store_testing {

inline std::string Padded(std::string_view text, size_t length = 34) {
  std::string key(text.substr(0, std::min(text.size(), length)));
  key.resize(length, ' ');
  return key;
}

// "KEY00042" padded with blanks: keys that sort by their number.
inline std::string NumberedKey(int n, size_t length = 34) {
  char text[16];
  std::snprintf(text, sizeof text, "KEY%05d", n);
  return Padded(text, length);
}

inline std::string Le32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
  return bytes;
}

inline uint32_t Read32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

inline std::string Le16(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

struct IndexFixture {
  explicit IndexFixture(int keyLengthOfIndex = 34, int orderOfIndex = 20, int pathDepthOfIndex = 6,
                        const char* fileName = "TEST.NDX")
      : keyLength(keyLengthOfIndex), order(orderOfIndex), pathDepth(pathDepthOfIndex), name(fileName) {
    EXPECT_EQ(store::IndexOpen(index, name, keyLength, order, pathDepth), 0);
  }
  ~IndexFixture() { store::IndexClose(index); }

  int NodeSize() const { return 10 + 2 * order * (keyLength + 8); }
  uint32_t NodeAt(int slot) const { return static_cast<uint32_t>(16 + slot * NodeSize()); }
  std::string Bytes() const { return session.dir.Read(name); }

  // The keys of the node at position, as the file holds them.
  std::vector<std::string> KeysOf(uint32_t position) const {
    std::string bytes = Bytes();
    int count = static_cast<uint8_t>(bytes[position + 8]) | static_cast<uint8_t>(bytes[position + 9]) << 8;
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
      size_t at = position + 10 + static_cast<size_t>(i) * static_cast<size_t>(keyLength + 8);
      keys.push_back(bytes.substr(at, static_cast<size_t>(keyLength)));
    }
    return keys;
  }
  uint32_t LeftChildOf(uint32_t position) const { return Read32(Bytes(), position + 4); }
  uint32_t ChildOf(uint32_t position, int i) const {
    return Read32(Bytes(), position + 10 + static_cast<size_t>(i) * static_cast<size_t>(keyLength + 8) +
                               static_cast<size_t>(keyLength) + 4);
  }
  uint32_t Root() const { return Read32(Bytes(), 4); }
  uint32_t FreeHead() const { return Read32(Bytes(), 8); }
  uint32_t End() const { return Read32(Bytes(), 0); }

  void Insert(const std::string& key, int32_t record) { ASSERT_EQ(store::IndexInsert(index, key, record), 0) << key; }
  void Delete(const std::string& key) {
    int32_t record = 0;
    ASSERT_EQ(store::IndexDelete(index, key, record), 0) << key;
  }
  store::IndexCheckResult Check() const { return store::CheckIndexFile(name, keyLength, order, pathDepth); }

  testing_support::Session session;
  int keyLength;
  int order;
  int pathDepth;
  std::string name;
  store::IndexFile index;
};

// The undo journal's check sum: FNV-1a over 64-bit words, then the remaining bytes, folded to 32
// bits.
inline uint32_t JournalChecksum(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

struct SavedNode {
  uint32_t position;
  std::string before, after;
};

// An undo journal of the layout in btree_index.h, built by hand.
inline std::string Journal(const std::string& name, size_t lengthBefore, const std::string& headerBefore,
                           const std::string& headerAfter, const std::vector<SavedNode>& nodes) {
  std::string body = name + std::string(80 - name.size(), '\0') + Le32(static_cast<uint32_t>(lengthBefore)) +
                     Le32(static_cast<uint32_t>(nodes.size())) + headerBefore + headerAfter;
  for (const SavedNode& node : nodes) body += Le32(node.position) + node.before + node.after;
  return Le32(1) + "JNL2" + Le32(JournalChecksum(body)) + body;
}

// A journal of the older layout: no name, no images after the update.
inline std::string OlderJournal(const std::string& header, uint32_t position, const std::string& node) {
  std::string body = header + Le32(position) + node;
  return Le32(1) + Le32(1) + Le32(JournalChecksum(body)) + body;
}

// numbered keys first..last as a list of padded keys
inline std::vector<std::string> NumberedKeys(int first, int last, int step = 1, size_t length = 34) {
  std::vector<std::string> keys;
  for (int n = first; n <= last; n += step) keys.push_back(NumberedKey(n, length));
  return keys;
}

// The tree that keys numbered 1 to 41 make in a new index of order 20 (whether inserted one by one
// in ascending order or built at once): two leaves of twenty keys each in the first two node
// slots, and a root holding key 21 in the third, the last.
inline void ExpectFortyOneKeyTree(const IndexFixture& f) {
  uint32_t left = f.NodeAt(0), right = f.NodeAt(1), root = f.NodeAt(2);
  EXPECT_EQ(f.End(), f.NodeAt(3));
  EXPECT_EQ(f.Root(), root);
  EXPECT_EQ(f.KeysOf(root), std::vector<std::string>{NumberedKey(21)});
  EXPECT_EQ(f.LeftChildOf(root), left);
  EXPECT_EQ(f.ChildOf(root, 0), right);
  EXPECT_EQ(f.KeysOf(left), NumberedKeys(1, 20));
  EXPECT_EQ(f.KeysOf(right), NumberedKeys(22, 41));
}

}  // namespace store_testing
