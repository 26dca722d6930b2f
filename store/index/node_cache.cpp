/*
 * Keeps node buffers in a list ordered by last use, with a map from file position to list element;
 * the two change together, so each held node is in both. Find and Put move their node to the
 * front, which leaves the one to evict at the back. Until Reset gives a capacity, Put keeps
 * nothing.
 */
#include "store/index/node_cache.h"

#include <algorithm>

namespace store::btree {
namespace {

constexpr uint64_t kFirstNode = 16;  // nodes follow the 16-byte header

}  // namespace

void NodeCache::Reset(size_t nodeSize, size_t budget) {
  Clear();
  nodeSize_ = nodeSize;
  capacity_ = nodeSize == 0 ? 0 : budget / nodeSize;
}

const uint8_t* NodeCache::Find(uint32_t position) {
  auto found = where_.find(position);
  if (found == where_.end()) return nullptr;
  // Splicing relinks the element without copying it, so the iterators in the map stay valid.
  held_.splice(held_.begin(), held_, found->second);
  return found->second->bytes.data();
}

void NodeCache::Put(uint32_t position, std::span<const uint8_t> bytes) {
  if (capacity_ == 0 || bytes.size() != nodeSize_) return;
  auto found = where_.find(position);
  if (found != where_.end()) {
    held_.splice(held_.begin(), held_, found->second);
  } else if (held_.size() >= capacity_) {
    // The least recently used node makes room: its buffer takes the new one.
    auto last = std::prev(held_.end());
    where_.erase(last->position);
    last->position = position;
    held_.splice(held_.begin(), held_, last);
    where_[position] = held_.begin();
  } else {
    held_.push_front(Held{position, std::vector<uint8_t>(nodeSize_)});
    where_[position] = held_.begin();
  }
  // Each branch above has left the target at the front, with a buffer of node size.
  std::copy(bytes.begin(), bytes.end(), held_.front().bytes.begin());
}

void NodeCache::Forget(uint32_t position, size_t length) {
  if (where_.empty() || length == 0) return;
  // In 64 bits, since position plus length could wrap in 32.
  uint64_t end = static_cast<uint64_t>(position) + length;
  if (length / nodeSize_ < 64) {
    // The node slots (at 16 + k x node size) that the bytes touch.
    uint64_t first = position < kFirstNode + nodeSize_ ? 0 : (position - kFirstNode) / nodeSize_;
    // With node size 100, bytes 250 to 349 start at k = 2 and touch the slots at 216 and 316; 416
    // ends the loop.
    for (uint64_t k = first;; ++k) {
      uint64_t start = kFirstNode + k * nodeSize_;
      if (start >= end) break;
      auto found = where_.find(static_cast<uint32_t>(start));
      if (found == where_.end()) continue;
      held_.erase(found->second);
      where_.erase(found);
    }
    return;
  }
  // For a long range, walking the held nodes bounds the work by the cache's size, not the range's.
  for (auto at = held_.begin(); at != held_.end();) {
    uint64_t start = at->position;
    if (start < end && start + nodeSize_ > position) {
      where_.erase(at->position);
      at = held_.erase(at);
    } else {
      ++at;
    }
  }
}

void NodeCache::Clear() {
  held_.clear();
  where_.clear();
}

}  // namespace store::btree
