// The nodes of one open index kept in memory between operations, the least recently used going
// first when the cache is full. It holds only bytes the file holds: a node goes in when it has been
// read from the file or written to it, and a write that fails takes out everything, so that no
// node is ever served that the file may not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <unordered_map>
#include <vector>

namespace store::btree {

class NodeCache {
 public:
  // Empties the cache and sets its size: as many nodes of that size as fit in budget bytes (none
  // when budget is 0).
  void Reset(size_t nodeSize, size_t budget);
  // The bytes of the node at position, or nullptr when it is not held.
  const uint8_t* Find(uint32_t position);
  // Keeps node-size bytes as the node at position.
  void Put(uint32_t position, std::span<const uint8_t> bytes);
  // Takes out every node that overlaps length bytes from position on (nodes lie at 16 + k x node
  // size, after the header).
  void Forget(uint32_t position, size_t length);
  void Clear();

 private:
  struct Held {
    uint32_t position;
    std::vector<uint8_t> bytes;
  };
  size_t nodeSize_ = 0;
  size_t capacity_ = 0;
  std::list<Held> held_;  // the most recently used first
  std::unordered_map<uint32_t, std::list<Held>::iterator> where_;
};

}  // namespace store::btree
