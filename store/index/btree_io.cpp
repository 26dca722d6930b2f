// Node input and output of the index manager, the allocation and freeing of nodes, and the
// making of one update whole or not at all.
#include <algorithm>
#include <array>

#include "common/console.h"
#include "platform/platform.h"
#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"

namespace store::btree {
namespace {

IndexFile::PendingNode* PendingAt(std::vector<IndexFile::PendingNode>& nodes, uint32_t position) {
  auto found = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n.position == position; });
  return found == nodes.end() ? nullptr : &*found;
}

bool HeaderChanged(const IndexFile& index) {
  const IndexHeader& a = index.header;
  const IndexHeader& b = index.headerBefore;
  return a.endPos != b.endPos || a.rootPos != b.rootPos || a.freePos != b.freePos;
}

}  // namespace

IndexHeader DecodeHeader(const uint8_t* bytes) {
  IndexHeader header;
  header.endPos = Get32(&bytes[0]);
  header.rootPos = Get32(&bytes[4]);
  header.freePos = Get32(&bytes[8]);
  header.keyLength = Get16(&bytes[12]);
  header.order = Get16(&bytes[14]);
  return header;
}

void EncodeHeader(const IndexHeader& header, uint8_t* bytes) {
  Put32(&bytes[0], header.endPos);
  Put32(&bytes[4], header.rootPos);
  Put32(&bytes[8], header.freePos);
  Put16(&bytes[12], header.keyLength);
  Put16(&bytes[14], header.order);
}

bool IsNodePosition(const IndexFile& index, uint32_t position) {
  uint64_t size = static_cast<uint64_t>(index.nodeSize);
  return position >= kIndexHeaderSize && (position - kIndexHeaderSize) % size == 0 &&
         position + size <= index.header.endPos;
}

namespace {

// True when the bytes are one whole node slot of the file, as the node cache keeps them.
bool IsWholeNode(const IndexFile& index, uint32_t position, size_t size) {
  return size == static_cast<size_t>(index.nodeSize) && position >= kIndexHeaderSize &&
         (position - kIndexHeaderSize) % static_cast<uint32_t>(index.nodeSize) == 0;
}

}  // namespace

bool ReadAt(IndexFile& index, uint32_t position, std::span<uint8_t> bytes) {
  platform::Platform& host = platform::Current();
  uint32_t done = 0;
  if (index.mapped) {
    int error = host.FileReadMapped(index.handle, position, bytes, done);
    if (error == platform::kOk) return done == bytes.size();
    // The host maps no files (or not this one): positioned reads and the node cache from now on.
    index.mapped = false;
  }
  bool whole = IsWholeNode(index, position, bytes.size());
  if (whole) {
    if (const uint8_t* held = index.cache.Find(position)) {
      std::copy(held, held + bytes.size(), bytes.begin());
      return true;
    }
  }
  if (host.FileReadAt(index.handle, position, bytes, done) != platform::kOk || done != bytes.size()) {
    return false;
  }
  if (whole) index.cache.Put(position, bytes);
  return true;
}

bool WriteAt(IndexFile& index, uint32_t position, std::span<const uint8_t> bytes) {
  uint32_t done = 0;
  if (platform::Current().FileWriteAt(index.handle, position, bytes, done) != platform::kOk || done != bytes.size()) {
    // A write that failed may have made the file longer, or changed some of its bytes: nothing
    // held in memory is sure to be what the file holds.
    index.fileLengthKnown = false;
    index.cache.Clear();
    return false;
  }
  if (index.fileLengthKnown) {
    index.fileLength = std::max<uint32_t>(index.fileLength, position + static_cast<uint32_t>(bytes.size()));
  }
  if (index.mapped) return true;  // the mapping shows the file's bytes: nothing else is held
  if (IsWholeNode(index, position, bytes.size())) {
    index.cache.Put(position, bytes);
  } else {
    index.cache.Forget(position, bytes.size());
  }
  return true;
}

bool ReadNode(IndexFile& index, uint32_t position, Node& node) {
  if (!index.isOpen || !IsNodePosition(index, position)) return false;
  if (index.updating) {
    if (const IndexFile::PendingNode* written = PendingAt(index.pending, position)) {
      node = written->bytes;
      return true;
    }
  }
  if (index.changing) {
    // A node the data change under way has made: what the file will hold there.
    if (const IndexFile::PendingNode* made = PendingAt(index.changed, position)) {
      node = made->bytes;
      return true;
    }
  }
  bool intoCurrent = &node == &index.current && !index.updating;
  if (intoCurrent && position == index.currentHolds) return true;
  if (position == index.rootCopyPosition) {
    node = index.rootCopy;
  } else {
    if (intoCurrent) index.currentHolds = 0;
    node.resize(static_cast<size_t>(index.nodeSize));
    if (!ReadAt(index, position, node)) return false;
    NodeFields fields(index, node);
    if (fields.Position() != position || fields.Count() > 2 * index.order) return false;
    if (position == index.header.rootPos) {
      index.rootCopy = node;
      index.rootCopyPosition = position;
    }
  }
  if (intoCurrent) index.currentHolds = position;
  // The file's bytes of a node the update may overwrite, for the undo journal.
  if (index.updating && position < index.headerBefore.endPos && PendingAt(index.before, position) == nullptr) {
    index.before.push_back({position, node});
  }
  return true;
}

bool WriteNode(IndexFile& index, Node& node) {
  index.currentHolds = 0;
  NodeFields fields(index, node);
  uint32_t position = fields.Position();
  if (!index.isOpen || !IsNodePosition(index, position)) return false;
  // The root copy always holds what the file holds (or, in an update, will hold) at its position.
  if (position == index.rootCopyPosition || position == index.header.rootPos) {
    index.rootCopy = node;
    index.rootCopyPosition = position;
  }
  if (!index.updating) {
    if (WriteAt(index, position, node)) return true;
    index.rootCopyPosition = 0;
    return false;
  }
  // Kept in the order of their last writing, which is the order the update writes them in.
  auto written = std::find_if(index.pending.begin(), index.pending.end(),
                              [&](const auto& n) { return n.position == position; });
  if (written != index.pending.end()) index.pending.erase(written);
  index.pending.push_back({position, node});
  return true;
}

bool WriteHeader(IndexFile& index) {
  if (!index.headerDirty || index.updating) return true;
  index.headerDirty = false;
  std::array<uint8_t, kIndexHeaderSize> bytes{};
  EncodeHeader(index.header, bytes.data());
  return WriteAt(index, 0, bytes);
}

void SetRoot(IndexFile& index, uint32_t position) {
  index.header.rootPos = position;
  index.headerDirty = true;
  if (index.rootCopyPosition != position) index.rootCopyPosition = 0;
}

uint32_t AllocateNode(IndexFile& index, Node& node) {
  uint32_t position = 0;
  if (index.header.freePos != 0) {
    position = index.header.freePos;
    if (!ReadNode(index, position, node)) return 0;
    uint32_t next = NodeFields(index, node).LeftChild();
    if (next == position) return 0;  // a free list that runs into itself
    index.header.freePos = next;
  } else {
    uint64_t end = static_cast<uint64_t>(index.header.endPos) + static_cast<uint64_t>(index.nodeSize);
    if (end > INT32_MAX) return 0;
    position = index.header.endPos;
    index.header.endPos = static_cast<uint32_t>(end);
  }
  index.headerDirty = true;
  if (!WriteHeader(index)) return 0;
  node.resize(static_cast<size_t>(index.nodeSize));
  NodeFields fields(index, node);
  fields.SetPosition(position);
  fields.SetLeftChild(0);
  fields.SetCount(0);
  return position;
}

bool FreeNode(IndexFile& index, Node& node) {
  NodeFields fields(index, node);
  fields.SetLeftChild(index.header.freePos);
  index.header.freePos = fields.Position();
  index.headerDirty = true;
  return WriteNode(index, node) && WriteHeader(index);
}

Updating::Updating(IndexFile& index) : index_(index) {
  index_.updating = true;
  index_.currentHolds = 0;
  index_.pending.clear();
  index_.before.clear();
  index_.headerBefore = index_.header;
}

Updating::~Updating() {
  if (!finished_) Discard();
  index_.updating = false;
  index_.currentHolds = 0;
  index_.pending.clear();
  index_.before.clear();
}

int Updating::Finish(int code) {
  finished_ = true;
  if (code != kIndexOk) {
    Discard();
    return code;
  }
  return Commit();
}

void Updating::Discard() {
  index_.header = index_.headerBefore;
  index_.headerDirty = false;
  index_.rootCopyPosition = 0;
  index_.pending.clear();
}

bool Updating::FitsTheFile(uint32_t length) const {
  // Nodes that lie past the end of the file must follow it without a gap, as allocations from the
  // end of a sound file do; anything else comes from a damaged header. Those a data change under
  // way has made count as written.
  auto nodeSize = static_cast<uint64_t>(index_.nodeSize);
  std::vector<uint32_t> beyond;
  for (const auto* nodes : {&index_.pending, &index_.changed}) {
    for (const IndexFile::PendingNode& node : *nodes) {
      if (node.position + nodeSize > length) beyond.push_back(node.position);
    }
  }
  std::sort(beyond.begin(), beyond.end());
  uint64_t end = length;
  for (uint32_t position : beyond) {
    if (position > end) return false;
    end = std::max<uint64_t>(end, position + nodeSize);
  }
  return true;
}

int Updating::Commit() {
  if (index_.pending.empty() && !HeaderChanged(index_)) return kIndexOk;
  if (index_.changing) return KeepInChange();
  if (!index_.fileLengthKnown) {
    if (platform::Current().FileLength(index_.handle, index_.fileLength) != platform::kOk) {
      Discard();
      return kGeneralIoError;
    }
    index_.fileLengthKnown = true;
  }
  uint32_t length = index_.fileLength;
  if (!FitsTheFile(length)) {
    Discard();
    return kIndexFileProblem;
  }
  // The file's bytes of every existing node that is overwritten, read now if the update did not
  // read that node itself.
  for (const IndexFile::PendingNode& node : index_.pending) {
    if (node.position >= index_.headerBefore.endPos || PendingAt(index_.before, node.position) != nullptr) continue;
    IndexFile::PendingNode saved{node.position, std::vector<uint8_t>(node.bytes.size())};
    if (!ReadAt(index_, node.position, saved.bytes)) {
      Discard();
      return kGeneralIoError;
    }
    index_.before.push_back(std::move(saved));
  }
  // No update without its journal, on the disk before the first node is written. A new index built
  // beside the one it replaces keeps none (it is thrown away unless whole), nor one whose journal's
  // name another file's journal holds.
  const bool journalled = !index_.journalName.empty();
  if (journalled && !WriteJournal(index_, length)) {
    Discard();
    return kGeneralIoError;
  }
  bool written = true;
  for (const IndexFile::PendingNode& node : index_.pending) {
    if (!(written = WriteAt(index_, node.position, node.bytes))) break;
  }
  if (written && HeaderChanged(index_)) {
    std::array<uint8_t, kIndexHeaderSize> bytes{};
    EncodeHeader(index_.header, bytes.data());
    written = WriteAt(index_, 0, bytes);
  }
  index_.headerDirty = false;
  if (!journalled) {
    if (!written) {
      index_.header = index_.headerBefore;
      index_.rootCopyPosition = 0;
      return kGeneralIoError;
    }
    return kIndexOk;
  }
  // The journal is marked done only once the nodes are on the disk.
  if (written) written = platform::Current().FileFlush(index_.handle) == platform::kOk;
  if (!written) {
    // Back to the file as it was, from the journal's nodes.
    RecoverFromJournal(index_);
    index_.rootCopyPosition = 0;
    return kGeneralIoError;
  }
  if (!ClearJournal(index_)) {
    // A journal that still says "put back" would undo the update at the next open: undone now.
    RecoverFromJournal(index_);
    index_.rootCopyPosition = 0;
    return kGeneralIoError;
  }
  return kIndexOk;
}

int Updating::KeepInChange() {
  if (!FitsTheFile(index_.changeLengthBefore)) {
    Discard();
    return kIndexFileProblem;
  }
  auto nodeSize = static_cast<uint64_t>(index_.nodeSize);
  for (const IndexFile::PendingNode& node : index_.pending) {
    if (PendingAt(index_.changed, node.position) != nullptr || PendingAt(index_.changedBefore, node.position) != nullptr ||
        node.position + nodeSize > index_.changeLengthBefore) {
      continue;
    }
    // The first time the change writes this node: the file's bytes there, for its undo.
    IndexFile::PendingNode saved{node.position, std::vector<uint8_t>(node.bytes.size())};
    const IndexFile::PendingNode* read = PendingAt(index_.before, node.position);
    if (read != nullptr) {
      saved.bytes = read->bytes;
    } else if (!ReadAt(index_, node.position, saved.bytes)) {
      Discard();
      return kGeneralIoError;
    }
    index_.changedBefore.push_back(std::move(saved));
  }
  for (IndexFile::PendingNode& node : index_.pending) {
    auto made = std::find_if(index_.changed.begin(), index_.changed.end(),
                             [&](const auto& n) { return n.position == node.position; });
    if (made != index_.changed.end()) index_.changed.erase(made);
    index_.changed.push_back(std::move(node));
  }
  index_.pending.clear();
  index_.headerDirty = false;
  return kIndexOk;
}

}  // namespace store::btree

namespace store {

int IndexBeginChange(IndexFile& index) {
  if (!index.isOpen) return kIndexFileProblem;
  if (!index.fileLengthKnown) {
    if (platform::Current().FileLength(index.handle, index.fileLength) != platform::kOk) return kGeneralIoError;
    index.fileLengthKnown = true;
  }
  index.changing = true;
  index.changed.clear();
  index.changedBefore.clear();
  index.changeHeaderBefore = index.header;
  index.changeLengthBefore = index.fileLength;
  return kIndexOk;
}

IndexImage IndexChangeImage(const IndexFile& index) {
  IndexImage image;
  image.fileName = index.fileName;
  image.lengthBefore = index.changeLengthBefore;
  btree::EncodeHeader(index.changeHeaderBefore, image.headerBefore.data());
  btree::EncodeHeader(index.changing ? index.header : index.changeHeaderBefore, image.headerAfter.data());
  for (const IndexFile::PendingNode& node : index.changed) {
    IndexImage::NodeImage saved;
    saved.position = node.position;
    saved.after = node.bytes;
    for (const IndexFile::PendingNode& old : index.changedBefore) {
      if (old.position == node.position) saved.before = old.bytes;
    }
    image.nodes.push_back(std::move(saved));
  }
  return image;
}

int IndexWriteChange(IndexFile& index) {
  if (!index.changing) return kIndexOk;
  index.changing = false;
  index.currentHolds = 0;
  bool written = true;
  for (const IndexFile::PendingNode& node : index.changed) {
    if (!(written = btree::WriteAt(index, node.position, node.bytes))) break;
  }
  const IndexHeader& before = index.changeHeaderBefore;
  if (written && (index.header.endPos != before.endPos || index.header.rootPos != before.rootPos ||
                  index.header.freePos != before.freePos)) {
    std::array<uint8_t, kIndexHeaderSize> bytes{};
    btree::EncodeHeader(index.header, bytes.data());
    written = btree::WriteAt(index, 0, bytes);
  }
  index.changed.clear();
  index.changedBefore.clear();
  if (written) return kIndexOk;
  index.rootCopyPosition = 0;
  return kGeneralIoError;
}

void IndexDropChange(IndexFile& index) {
  if (!index.changing) return;
  index.changing = false;
  index.header = index.changeHeaderBefore;
  index.headerDirty = false;
  index.rootCopyPosition = 0;
  index.currentHolds = 0;
  index.changed.clear();
  index.changedBefore.clear();
}

}  // namespace store
