// The check of one index file: reads it node by node on its own (not through the index operations)
// and lists every broken rule of the layout in btree_index.h, each as one line of text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct IndexEntry {
  std::string key;
  int32_t record = 0;
};

struct IndexCheckResult {
  bool readable = false;             // false: the file could not be opened or read at all
  std::vector<std::string> problems;  // one line each, without the file name
  std::vector<IndexEntry> entries;    // every key reached in the tree, in tree order
};

// Checks the header (key length, order, positions), every node of the tree (own position, count,
// at least order entries below the root, leaves at one depth and no deeper than the path stack
// allows, children present exactly in inner nodes, keys ascending across the whole tree, no node
// reached twice), the free list (node positions, no loop, no node also in the tree), and that
// every node slot is in the tree or on the free list.
IndexCheckResult CheckIndexFile(std::string_view fileName, int keyLength, int order, int pathDepth);
// The same check, with every key reached in the tree handed to visit in tree order (key length
// bytes) instead of being kept in entries: the memory it takes does not grow with the keys.
using IndexEntryVisit = std::function<void(std::string_view key, int32_t record)>;
IndexCheckResult CheckIndexFile(std::string_view fileName, int keyLength, int order, int pathDepth,
                                const IndexEntryVisit& visit);

// A key as text for a report line: printable characters as they are, any other byte as <hh>.
std::string ShowKey(std::string_view key);

}  // namespace store
