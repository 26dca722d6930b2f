// IndexInsert: the new entry goes into its leaf; a full node splits in two around its median,
// which goes up one level; a split root gets a new root above it.
#include <string>
#include <vector>

#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"

namespace store {
namespace {

using btree::Node;
using btree::NodeFields;

// The entry on its way into a node: the work key, its record number and its right child.
struct Pending {
  uint32_t record = 0;
  uint32_t rightChild = 0;
  uint32_t leftChild = 0;  // the left child for a new root
};

// Places the pending entry in a node that has room: after the greatest smaller entry. False when
// the key is already there (only in a damaged tree).
bool PlaceEntry(IndexFile& index, Node& node, const Pending& pending) {
  int at = -1;
  if (btree::SearchNode(index, node, at)) return false;
  NodeFields fields(index, node);
  int count = fields.Count();
  fields.MoveEntries(at + 1, at + 2, count - at - 1);
  fields.SetEntry(at + 1, btree::Bytes(index.workKey), pending.record, pending.rightChild);
  fields.SetCount(count + 1);
  return true;
}

// Takes the median out of a half that holds order + 1 entries: at the end of the left half
// (fromFront false) or at the front of the right half. Its key becomes the work key, its record
// number the pending one, and its child the right half's leftmost child.
void TakeMedian(IndexFile& index, Node& half, bool fromFront, Node& rightHalf, Pending& pending) {
  NodeFields fields(index, half);
  int order = index.order;
  int at = fromFront ? 0 : order;
  index.workKey.assign(reinterpret_cast<const char*>(fields.Key(at)), static_cast<size_t>(index.keyLength));
  pending.record = fields.Record(at);
  NodeFields(index, rightHalf).SetLeftChild(fields.Child(at));
  if (fromFront) fields.MoveEntries(1, 0, order);
  fields.SetCount(order);
}

int InsertEntry(IndexFile& index, std::string_view key, int32_t recordNumber, int32_t* existingRecord) {
  int32_t found = 0;
  int code = btree::Search(index, key, false, index.keyLength, found);
  if (code == kIndexOk) {
    if (existingRecord != nullptr) *existingRecord = found;
    return kDuplicateKey;
  }
  if (code != kKeyNotFound) return code;

  Pending pending;
  pending.record = static_cast<uint32_t>(recordNumber);
  // Left halves of splits wait until the level above them is written (see btree_index.h).
  std::vector<Node> leftHalves;
  auto finish = [&]() {
    for (auto half = leftHalves.rbegin(); half != leftHalves.rend(); ++half) {
      if (!btree::WriteNode(index, *half)) return kGeneralIoError;
    }
    return kIndexOk;
  };

  Node& current = index.current;
  Node& second = index.second;
  while (true) {
    if (index.path.empty()) {
      // An empty tree, or the root has just been split: a new root.
      uint32_t position = btree::AllocateNode(index, current);
      if (position == 0) return kGeneralIoError;
      NodeFields(index, current).SetLeftChild(pending.leftChild);
      PlaceEntry(index, current, pending);
      if (!btree::WriteNode(index, current)) return kGeneralIoError;
      btree::SetRoot(index, position);
      if (!btree::WriteHeader(index)) return kGeneralIoError;
      return finish();
    }
    IndexPathEntry entry = index.path.back();
    index.path.pop_back();
    if (!btree::ReadNode(index, entry.position, current)) return kGeneralIoError;
    NodeFields fields(index, current);
    int order = index.order;
    if (fields.Count() < 2 * order) {
      if (!PlaceEntry(index, current, pending)) return kGeneralIoError;
      if (!btree::WriteNode(index, current)) return kGeneralIoError;
      return finish();
    }

    // Split: the right half takes entries order to 2 x order - 1.
    second = current;
    NodeFields right(index, second);
    right.CopyEntries(fields, order, 0, order);
    fields.SetCount(order);
    right.SetCount(order);
    if (btree::CompareKeys(index, btree::Bytes(index.workKey), fields.Key(order - 1)) <= 0) {
      if (!PlaceEntry(index, current, pending)) return kGeneralIoError;
      TakeMedian(index, current, false, second, pending);
    } else {
      if (!PlaceEntry(index, second, pending)) return kGeneralIoError;
      TakeMedian(index, second, true, second, pending);
    }
    uint32_t leftPosition = fields.Position();
    leftHalves.push_back(current);
    uint32_t rightPosition = btree::AllocateNode(index, current);
    if (rightPosition == 0) return kGeneralIoError;
    current = second;
    NodeFields(index, current).SetPosition(rightPosition);
    if (!btree::WriteNode(index, current)) return kGeneralIoError;
    pending.rightChild = rightPosition;
    pending.leftChild = leftPosition;
  }
}

}  // namespace

int IndexInsert(IndexFile& index, std::string_view key, int32_t recordNumber, int32_t* existingRecord) {
  btree::Updating updating(index);
  return updating.Finish(InsertEntry(index, key, recordNumber, existingRecord));
}

}  // namespace store
