// IndexDelete: a key of an inner node is first replaced by its in-order successor, which is then
// removed from its leaf. A node left with fewer than order entries borrows from its right sibling
// (or, as the last child, from its left one) through the parent's separator, or merges with it;
// a root left empty gives way to its only child.
#include <string>

#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"

namespace store {
namespace {

using btree::Node;
using btree::NodeFields;

// Replaces the found entry of an inner node by its in-order successor (the first entry of the
// leftmost leaf of its right subtree); the path then ends at that leaf, on the successor.
int SwapWithSuccessor(IndexFile& index) {
  IndexPathEntry found = index.path.back();
  int32_t record = 0;
  int code = btree::StepNext(index, record);
  if (code != kIndexOk) return code == kTooManyRecords ? code : kGeneralIoError;
  if (!btree::ReadNode(index, found.position, index.third)) return kGeneralIoError;
  NodeFields node(index, index.third);
  if (found.index < 0 || found.index >= node.Count()) return kGeneralIoError;
  node.SetKey(found.index, btree::Bytes(index.walkKey));
  node.SetRecord(found.index, static_cast<uint32_t>(record));
  return btree::WriteNode(index, index.third) ? kIndexOk : kGeneralIoError;
}

// Borrows from or merges with the right sibling, the child of parent entry p + 1.
// merged tells the caller to go on with the parent.
int FixWithRightSibling(IndexFile& index, int p, bool& merged) {
  Node& node = index.current;
  Node& sibling = index.second;
  Node& parent = index.third;
  NodeFields here(index, node), there(index, sibling), up(index, parent);
  if (!btree::ReadNode(index, up.Child(p + 1), sibling)) return kGeneralIoError;
  int count = here.Count();
  int siblingCount = there.Count();
  here.SetEntry(count, up.Key(p + 1), up.Record(p + 1), there.LeftChild());
  ++count;
  int extra = siblingCount - index.order;
  if (extra > 0) {
    int k = extra / 2;
    here.CopyEntries(there, 0, count, k);
    here.SetCount(count + k);
    up.SetKey(p + 1, there.Key(k));
    up.SetRecord(p + 1, there.Record(k));
    there.SetLeftChild(there.Child(k));
    there.MoveEntries(k + 1, 0, siblingCount - k - 1);
    there.SetCount(siblingCount - k - 1);
    merged = false;
    bool written = btree::WriteNode(index, node) && btree::WriteNode(index, parent) && btree::WriteNode(index, sibling);
    return written ? kIndexOk : kGeneralIoError;
  }
  here.CopyEntries(there, 0, count, siblingCount);
  here.SetCount(count + siblingCount);
  up.MoveEntries(p + 2, p + 1, up.Count() - p - 2);
  up.SetCount(up.Count() - 1);
  merged = true;
  bool written = btree::WriteNode(index, node) && btree::WriteNode(index, parent) && btree::FreeNode(index, sibling);
  return written ? kIndexOk : kGeneralIoError;
}

// The node is its parent's last child: borrows from or merges into the left sibling, the child on
// the left of parent entry p.
int FixWithLeftSibling(IndexFile& index, int p, bool& merged) {
  Node& node = index.current;
  Node& sibling = index.second;
  Node& parent = index.third;
  NodeFields here(index, node), there(index, sibling), up(index, parent);
  if (p < 0) return kGeneralIoError;  // a parent without entries: a damaged tree
  if (!btree::ReadNode(index, up.ChildBefore(p - 1), sibling)) return kGeneralIoError;
  int count = here.Count();
  int siblingCount = there.Count();
  here.MoveEntries(0, 1, count);
  here.SetEntry(0, up.Key(p), up.Record(p), here.LeftChild());
  // The separator is one of this node's entries now, also in a node that is merged and freed.
  here.SetCount(++count);
  int extra = siblingCount - index.order;
  if (extra > 0) {
    int k = extra / 2;
    here.MoveEntries(0, k, count);
    here.CopyEntries(there, siblingCount - k, 0, k);
    here.SetCount(count + k);
    int median = siblingCount - k - 1;
    up.SetKey(p, there.Key(median));
    up.SetRecord(p, there.Record(median));
    here.SetLeftChild(there.Child(median));
    there.SetCount(median);
    merged = false;
    bool written = btree::WriteNode(index, node) && btree::WriteNode(index, parent) && btree::WriteNode(index, sibling);
    return written ? kIndexOk : kGeneralIoError;
  }
  there.CopyEntries(here, 0, siblingCount, count);
  there.SetCount(siblingCount + count);
  up.MoveEntries(p + 1, p, up.Count() - p - 1);
  up.SetCount(up.Count() - 1);
  merged = true;
  bool written = btree::WriteNode(index, sibling) && btree::WriteNode(index, parent) && btree::FreeNode(index, node);
  return written ? kIndexOk : kGeneralIoError;
}

int DeleteEntry(IndexFile& index, std::string_view key, int32_t& recordNumber) {
  int32_t record = 0;
  int code = btree::Search(index, key, false, index.keyLength, record);
  if (code != kIndexOk) return code;
  recordNumber = record;

  {
    NodeFields found(index, index.current);
    if (found.Child(index.path.back().index) != 0) {
      code = SwapWithSuccessor(index);
      if (code != kIndexOk) return code;
    }
  }

  // Remove the entry from its leaf.
  {
    NodeFields leaf(index, index.current);
    int at = index.path.back().index;
    int count = leaf.Count();
    if (at < 0 || at >= count) return kGeneralIoError;
    leaf.MoveEntries(at + 1, at, count - at - 1);
    leaf.SetCount(count - 1);
    if (!btree::WriteNode(index, index.current)) return kGeneralIoError;
  }

  // Underflow, level by level upward.
  while (true) {
    NodeFields here(index, index.current);
    if (here.Count() >= index.order) return kIndexOk;
    if (index.path.size() == 1) {
      if (here.Count() == 0) {
        // The root is empty: its only child (or nothing) becomes the root, then it is freed.
        btree::SetRoot(index, here.LeftChild());
        if (!btree::WriteHeader(index)) return kGeneralIoError;
        if (!btree::FreeNode(index, index.current)) return kGeneralIoError;
      }
      return kIndexOk;
    }
    index.path.pop_back();
    const IndexPathEntry& parentEntry = index.path.back();
    if (!btree::ReadNode(index, parentEntry.position, index.third)) return kGeneralIoError;
    int p = parentEntry.index;
    int parentCount = NodeFields(index, index.third).Count();
    if (p < -1 || p >= parentCount) return kGeneralIoError;
    bool merged = false;
    code = p + 1 < parentCount ? FixWithRightSibling(index, p, merged) : FixWithLeftSibling(index, p, merged);
    if (code != kIndexOk || !merged) return code;
    index.current = index.third;
  }
}

}  // namespace

int IndexDelete(IndexFile& index, std::string_view key, int32_t& recordNumber) {
  btree::Updating updating(index);
  int32_t record = 0;
  int code = updating.Finish(DeleteEntry(index, key, record));
  if (code == kIndexOk) recordNumber = record;
  return code;
}

}  // namespace store
