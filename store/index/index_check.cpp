#include "store/index/index_check.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <vector>

#include "common/console.h"
#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"
#include "store/index/index_journal.h"
#include "store/index/key_order.h"
#include "platform/platform.h"

namespace store {
namespace {

using btree::Get16;
using btree::Get32;

std::string Number(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", value);
  return text;
}

// Reads the file node by node (a run of nodes at once where the walk goes from one node to the
// next one in the file, as it does through a tree built in key order), so that a file of any
// length (a damaged header can have made one of 2 GB, most of it a hole) costs no more memory
// than its tree and a bit for each node slot.
class Checker {
 public:
  Checker(int handle, uint32_t fileSize, int keyLength, int order, int pathDepth, IndexCheckResult& result,
          const IndexEntryVisit& visit)
      : visit_(visit),
        handle_(handle),
        fileSize_(fileSize),
        keyLength_(static_cast<size_t>(keyLength)),
        order_(order),
        pathDepth_(pathDepth),
        nodeSize_(static_cast<size_t>(IndexNodeSize(keyLength, order))),
        result_(result) {}

  // False when the file could not be read.
  bool Run() {
    if (fileSize_ < kIndexHeaderSize) {
      Problem("the header is cut short: the file has " + Number(fileSize_) + " bytes");
      return true;
    }
    std::vector<uint8_t> header(kIndexHeaderSize);
    if (!Read(0, header)) return false;
    end_ = Get32(&header[0]);
    uint32_t root = Get32(&header[4]);
    uint32_t free = Get32(&header[8]);
    int keyLength = Get16(&header[12]);
    int order = Get16(&header[14]);
    if (static_cast<size_t>(keyLength) != keyLength_ || order != order_) {
      Problem("the header gives key length " + Number(static_cast<uint32_t>(keyLength)) + " and order " +
              Number(static_cast<uint32_t>(order)) + " instead of " + Number(static_cast<uint32_t>(keyLength_)) + " and " +
              Number(static_cast<uint32_t>(order_)));
      return true;
    }
    if (end_ < kIndexHeaderSize || (end_ - kIndexHeaderSize) % nodeSize_ != 0) {
      Problem("the end position " + Number(end_) + " is not the end of a node");
      return true;
    }
    // Node slots beyond the end position (left by an update that was undone) are free space.
    if (end_ > fileSize_) {
      Problem("the end position " + Number(end_) + " lies beyond the end of the file (" + Number(fileSize_) +
              " bytes)");
    }
    uint64_t last = std::min<uint64_t>(end_, fileSize_);
    slots_ = last < kIndexHeaderSize + nodeSize_ ? 0 : static_cast<size_t>((last - kIndexHeaderSize) / nodeSize_);
    inTree_.assign(slots_, false);
    used_.assign(slots_, false);
    if (root != 0) {
      if (!IsSlot(root)) {
        Problem("the root position " + Number(root) + " is not a node of the file");
      } else {
        leafDepth_ = -1;
        Visit(root, 1, true, nullptr, nullptr);
      }
    }
    CheckFreeList(free);
    CheckEverySlotUsed();
    return !readFailed_;
  }

 private:
  bool IsSlot(uint32_t position) const {
    return position >= kIndexHeaderSize && (position - kIndexHeaderSize) % nodeSize_ == 0 &&
           position + nodeSize_ <= end_ && position + nodeSize_ <= fileSize_;
  }
  bool Read(uint32_t position, std::vector<uint8_t>& bytes) {
    uint32_t done = 0;
    bool read = platform::Current().FileReadAt(handle_, position, bytes, done) == platform::kOk && done == bytes.size();
    if (!read) readFailed_ = true;
    return read;
  }
  // The node at a slot of the file, or nullptr (and the check ends as unreadable) when it cannot
  // be read. The bytes stay valid until the next call. A node read right after the one before it
  // in the file brings the nodes that follow it along in one read, and those are served from it.
  const uint8_t* ReadNode(uint32_t position) {
    if (position >= windowStart_ && position + nodeSize_ <= windowStart_ + window_.size()) {
      lastRead_ = position;
      return window_.data() + (position - windowStart_);
    }
    bool next = lastRead_ != 0 && position == lastRead_ + nodeSize_;
    uint64_t fileEnd = std::min<uint64_t>(end_, fileSize_);
    size_t nodes = next ? std::max<size_t>(1, kWindowBytes / nodeSize_) : 1;
    nodes = static_cast<size_t>(std::min<uint64_t>(nodes, (fileEnd - position) / nodeSize_));
    window_.resize(std::max<size_t>(1, nodes) * nodeSize_);
    windowStart_ = position;
    lastRead_ = position;
    if (!Read(position, window_)) {
      window_.clear();
      return nullptr;
    }
    return window_.data();
  }
  const uint8_t* Entry(const uint8_t* node, int i) const { return node + 10 + static_cast<size_t>(i) * (keyLength_ + 8); }
  size_t SlotOf(uint32_t position) const { return (position - kIndexHeaderSize) / nodeSize_; }
  // Marks a node slot as in the tree or on the free list.
  void MarkUsed(uint32_t position) {
    size_t slot = SlotOf(position);
    if (!used_[slot]) {
      used_[slot] = true;
      ++usedCount_;
    }
  }
  void Problem(std::string text) { result_.problems.push_back(std::move(text)); }
  std::string At(uint32_t position) const { return "node " + Number(position) + ": "; }

  // Walks the subtree at position in key order. low and high bound its keys (nullptr: none).
  void Visit(uint32_t position, int depth, bool isRoot, const uint8_t* low, const uint8_t* high) {
    if (inTree_[SlotOf(position)]) {
      Problem(At(position) + "reached twice in the tree");
      return;
    }
    inTree_[SlotOf(position)] = true;
    MarkUsed(position);
    if (depth >= pathDepth_) {
      Problem(At(position) + "lies deeper than " + Number(static_cast<uint32_t>(pathDepth_ - 1)) + " levels");
      return;
    }
    // A leaf is used where it was read; an inner node is copied, since the walk below it reads
    // other nodes.
    std::vector<uint8_t> held;
    const uint8_t* node = ReadNode(position);
    if (node == nullptr) return;
    if (Get32(node + 4) != 0) {
      held.assign(node, node + nodeSize_);
      node = held.data();
    }
    if (Get32(node) != position) {
      Problem(At(position) + "holds the position " + Number(Get32(node)));
      return;
    }
    int count = Get16(node + 8);
    if (count > 2 * order_) {
      Problem(At(position) + "count " + Number(static_cast<uint32_t>(count)) + " is above " +
              Number(static_cast<uint32_t>(2 * order_)));
      return;
    }
    if (isRoot && count == 0) Problem(At(position) + "the root has no entries");
    if (!isRoot && count < order_) {
      Problem(At(position) + "holds " + Number(static_cast<uint32_t>(count)) + " entries, fewer than " +
              Number(static_cast<uint32_t>(order_)));
    }
    uint32_t leftmost = Get32(node + 4);
    bool leaf = leftmost == 0;
    if (leaf) {
      if (leafDepth_ < 0) leafDepth_ = depth;
      if (depth != leafDepth_) {
        Problem(At(position) + "a leaf at level " + Number(static_cast<uint32_t>(depth)) + ", others at level " +
                Number(static_cast<uint32_t>(leafDepth_)));
      }
    }
    const uint8_t* before = low;
    for (int i = -1; i < count; ++i) {
      uint32_t child = i < 0 ? leftmost : Get32(Entry(node, i) + keyLength_ + 4);
      const uint8_t* after = i + 1 < count ? Entry(node, i + 1) : high;
      if (i >= 0) {
        const uint8_t* key = Entry(node, i);
        if ((before != nullptr && CompareKeyBytes(key, before, keyLength_) <= 0) ||
            (high != nullptr && CompareKeyBytes(key, high, keyLength_) >= 0)) {
          Problem(At(position) + "key " + ShowKey(KeyText(key)) + " is out of order");
        }
        visit_(std::string_view(reinterpret_cast<const char*>(key), keyLength_), static_cast<int32_t>(Get32(key + keyLength_)));
        before = key;
      }
      if (leaf) {
        if (child != 0) Problem(At(position) + "a leaf entry has a child");
        continue;
      }
      if (child == 0) {
        Problem(At(position) + "an inner node lacks a child");
      } else if (!IsSlot(child)) {
        Problem(At(position) + "the child position " + Number(child) + " is not a node of the file");
      } else {
        Visit(child, depth + 1, false, before, after);
      }
    }
  }

  std::string KeyText(const uint8_t* key) const { return std::string(reinterpret_cast<const char*>(key), keyLength_); }

  void CheckFreeList(uint32_t position) {
    std::vector<bool> seen(slots_, false);
    std::vector<uint8_t> node(8);
    while (position != 0) {
      if (!IsSlot(position)) {
        Problem("the free list holds the position " + Number(position) + ", which is not a node of the file");
        return;
      }
      if (seen[SlotOf(position)]) {
        Problem("the free list runs in a loop at node " + Number(position));
        return;
      }
      seen[SlotOf(position)] = true;
      if (inTree_[SlotOf(position)]) Problem(At(position) + "is in the tree and on the free list");
      if (!Read(position, node)) return;
      if (Get32(node.data()) != position) Problem(At(position) + "(free) holds the position " + Number(Get32(node.data())));
      MarkUsed(position);
      position = Get32(node.data() + 4);
    }
  }

  // Counted from the nodes reached, not slot by slot, so that a file with a vast hole is quick.
  void CheckEverySlotUsed() {
    if (usedCount_ >= slots_) return;
    size_t first = 0;
    while (first < slots_ && used_[first]) ++first;
    Problem(Number(static_cast<uint32_t>(slots_ - usedCount_)) +
            " node(s) neither in the tree nor on the free list, the first at " +
            Number(static_cast<uint32_t>(kIndexHeaderSize + first * nodeSize_)));
  }

  const IndexEntryVisit& visit_;
  int handle_;
  uint32_t fileSize_;
  bool readFailed_ = false;
  size_t keyLength_;
  int order_;
  int pathDepth_;
  size_t nodeSize_;
  IndexCheckResult& result_;
  uint32_t end_ = 0;
  int leafDepth_ = -1;
  // A bit for each node slot below the end of the file: reached in the tree; in the tree or on
  // the free list.
  size_t slots_ = 0;
  std::vector<bool> inTree_;
  std::vector<bool> used_;
  size_t usedCount_ = 0;
  // The nodes last read, from windowStart_ on, and the node last asked for.
  static constexpr size_t kWindowBytes = 256 * 1024;
  std::vector<uint8_t> window_;
  uint32_t windowStart_ = 0;
  uint32_t lastRead_ = 0;
};

}  // namespace

std::string ShowKey(std::string_view key) {
  std::string text;
  for (unsigned char c : key) {
    if (c >= 32 && c < 127 && c != '<') {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      text += hex;
    }
  }
  return text;
}

IndexCheckResult CheckIndexFile(std::string_view fileName, int keyLength, int order, int pathDepth) {
  std::vector<IndexEntry> entries;
  IndexCheckResult result = CheckIndexFile(fileName, keyLength, order, pathDepth, [&](std::string_view key, int32_t record) {
    entries.push_back({std::string(key), record});
  });
  result.entries = std::move(entries);
  return result;
}

IndexCheckResult CheckIndexFile(std::string_view fileName, int keyLength, int order, int pathDepth,
                                const IndexEntryVisit& visit) {
  IndexCheckResult result;
  int handle = -1;
  if (common::FileOpen(fileName, platform::Access::kRead, handle) != 0) return result;
  uint32_t size = 0;
  bool sized = platform::Current().FileLength(handle, size) == platform::kOk;
  if (sized && IndexJournalState(fileName, keyLength, order) == JournalState::kToPutBack) {
    result.problems.push_back("an update was cut short: " + IndexJournalName(fileName) +
                              " holds the nodes to put back, which the next open of the index does");
  }
  result.readable = sized && Checker(handle, size, keyLength, order, pathDepth, result, visit).Run();
  common::FileClose(handle);
  return result;
}

}  // namespace store
