// IndexBuild: a new index filled from its sorted entries in one pass. The tree is planned from the
// number of keys alone: the fewest levels that hold them, and at every inner node a number of
// children that keeps each subtree within what a node of that level may hold (at least order keys
// in every node but the root, at most 2 x order) and as near as it can to four fifths full, so that
// later inserts find room before they split. Nodes are written in the order they are finished
// (every child before its parent), each once, in large blocks from the end of the header on; the
// header comes last.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"

namespace store {
namespace {

using btree::Node;
using btree::NodeFields;

constexpr size_t kWriteBlock = size_t{1} << 20;
constexpr uint64_t kMany = uint64_t{1} << 60;  // more keys than any file can hold

uint64_t Capped(uint64_t value) { return std::min(value, kMany); }

class TreeBuilder {
 public:
  TreeBuilder(IndexFile& index, std::span<const uint8_t> entries)
      : index_(index),
        entries_(entries),
        entrySize_(static_cast<size_t>(index.keyLength) + 4),
        count_(entries.size() / entrySize_) {}

  int Run() {
    if (count_ == 0) return kIndexOk;
    int order = index_.order;
    // Subtrees below the root, by height (1 = a leaf): the fewest, the most and the wanted keys.
    uint64_t wanted = static_cast<uint64_t>(std::max(order, 8 * order / 5));
    fewest_ = {0, static_cast<uint64_t>(order)};
    most_ = {0, static_cast<uint64_t>(2 * order)};
    target_ = {0, wanted};
    while (most_.back() < count_) {
      fewest_.push_back(Capped(order + (order + 1) * fewest_.back()));
      most_.push_back(Capped(2 * order + (2 * order + 1) * most_.back()));
      target_.push_back(Capped(wanted + (wanted + 1) * target_.back()));
    }
    int height = static_cast<int>(most_.size()) - 1;
    if (height > index_.pathDepth - 1) return kTooManyRecords;
    levels_.assign(static_cast<size_t>(height) + 1, Node(static_cast<size_t>(index_.nodeSize), 0));
    next_ = index_.header.endPos;
    written_ = next_;
    uint32_t root = Build(0, count_, height, true);
    if (root == 0 || !Flush()) return kGeneralIoError;
    index_.header.endPos = next_;
    index_.header.rootPos = root;
    index_.header.freePos = 0;
    std::array<uint8_t, kIndexHeaderSize> header{};
    btree::EncodeHeader(index_.header, header.data());
    return btree::WriteAt(index_, 0, header) ? kIndexOk : kGeneralIoError;
  }

 private:
  const uint8_t* EntryAt(uint64_t i) const { return entries_.data() + i * entrySize_; }

  // The number of children of an inner node of that height over count keys.
  uint64_t Children(uint64_t count, int height, bool root) const {
    auto below = static_cast<size_t>(height - 1);
    uint64_t lowest = root ? 2 : static_cast<uint64_t>(index_.order) + 1;
    uint64_t highest = 2 * static_cast<uint64_t>(index_.order) + 1;
    uint64_t chosen = 0;
    for (uint64_t c = lowest; c <= highest && c <= count + 1; ++c) {
      uint64_t inChildren = count - (c - 1);
      if (inChildren < c * fewest_[below] || inChildren > c * most_[below]) continue;
      chosen = c;
      if ((inChildren + c - 1) / c <= target_[below]) break;
    }
    return chosen;
  }

  // Writes the subtree of the count keys from first on; its position, or 0 on failure.
  uint32_t Build(uint64_t first, uint64_t count, int height, bool root) {
    Node& node = levels_[static_cast<size_t>(height)];
    std::fill(node.begin(), node.end(), 0);
    NodeFields fields(index_, node);
    auto keyLength = static_cast<size_t>(index_.keyLength);
    if (height == 1) {
      for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = EntryAt(first + i);
        fields.SetEntry(static_cast<int>(i), entry, btree::Get32(entry + keyLength), 0);
      }
      fields.SetCount(static_cast<int>(count));
      return Emit(node);
    }
    uint64_t children = Children(count, height, root);
    if (children == 0) return 0;
    uint64_t inChildren = count - (children - 1);
    uint64_t at = first;
    for (uint64_t c = 0; c < children; ++c) {
      uint64_t size = inChildren / children + (c < inChildren % children ? 1 : 0);
      uint32_t child = Build(at, size, height - 1, false);
      if (child == 0) return 0;
      at += size;
      if (c == 0) {
        fields.SetLeftChild(child);
      } else {
        fields.SetChild(static_cast<int>(c - 1), child);
      }
      if (c + 1 < children) {
        const uint8_t* separator = EntryAt(at++);
        fields.SetKey(static_cast<int>(c), separator);
        fields.SetRecord(static_cast<int>(c), btree::Get32(separator + keyLength));
      }
    }
    fields.SetCount(static_cast<int>(children - 1));
    return Emit(node);
  }

  // The node takes the next slot of the file; its bytes go out with the block they fall in.
  uint32_t Emit(Node& node) {
    uint64_t end = static_cast<uint64_t>(next_) + static_cast<uint64_t>(index_.nodeSize);
    if (end > INT32_MAX) return 0;
    uint32_t position = next_;
    NodeFields(index_, node).SetPosition(position);
    block_.insert(block_.end(), node.begin(), node.end());
    next_ = static_cast<uint32_t>(end);
    if (block_.size() >= kWriteBlock && !Flush()) return 0;
    return position;
  }

  bool Flush() {
    if (block_.empty()) return true;
    if (!btree::WriteAt(index_, written_, block_)) return false;
    written_ += static_cast<uint32_t>(block_.size());
    block_.clear();
    return true;
  }

  IndexFile& index_;
  std::span<const uint8_t> entries_;
  size_t entrySize_;
  uint64_t count_;
  std::vector<uint64_t> fewest_, most_, target_;
  std::vector<Node> levels_;  // one node buffer for each height
  std::vector<uint8_t> block_;
  uint32_t next_ = 0;     // where the next node goes
  uint32_t written_ = 0;  // where the block begins
};

}  // namespace

int IndexBuild(IndexFile& index, std::span<const uint8_t> entries) {
  if (!index.isOpen || !index.journalName.empty() || index.header.rootPos != 0 ||
      index.header.endPos != kIndexHeaderSize) {
    return kIndexFileProblem;
  }
  size_t entrySize = static_cast<size_t>(index.keyLength) + 4;
  if (entries.size() % entrySize != 0) return kIndexFileProblem;
  for (size_t at = entrySize; at < entries.size(); at += entrySize) {
    if (std::memcmp(entries.data() + at - entrySize, entries.data() + at, static_cast<size_t>(index.keyLength)) >= 0) {
      return kIndexFileProblem;
    }
  }
  IndexHeader before = index.header;
  int code = TreeBuilder(index, entries).Run();
  if (code != kIndexOk) index.header = before;
  index.rootCopyPosition = 0;
  index.currentHolds = 0;
  index.path.clear();
  return code;
}

}  // namespace store
