// Inside the index manager: the bytes of a node buffer, node input and output, the search and the
// walk step shared by the operations of btree_index.cpp, btree_insert.cpp and btree_delete.cpp.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/index/btree_index.h"
#include "store/index/index_journal.h"

namespace store::btree {

using Node = std::vector<uint8_t>;

constexpr size_t kNodeCountOffset = 8;
constexpr size_t kNodeEntriesOffset = 10;

inline uint32_t Get32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}
inline void Put32(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
  at[2] = static_cast<uint8_t>(value >> 16);
  at[3] = static_cast<uint8_t>(value >> 24);
}
inline uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
inline void Put16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// Field access of one node buffer of an open index. Entry indexes run from 0 to 2m - 1.
class NodeFields {
 public:
  NodeFields(const IndexFile& index, Node& node)
      : node_(node), keyLength_(static_cast<size_t>(index.keyLength)), entrySize_(keyLength_ + 8) {}

  uint32_t Position() const { return Get32(&node_[0]); }
  void SetPosition(uint32_t position) { Put32(&node_[0], position); }
  uint32_t LeftChild() const { return Get32(&node_[4]); }
  void SetLeftChild(uint32_t position) { Put32(&node_[4], position); }
  int Count() const { return Get16(&node_[kNodeCountOffset]); }
  void SetCount(int count) { Put16(&node_[kNodeCountOffset], static_cast<uint16_t>(count)); }

  uint8_t* Entry(int i) { return &node_[kNodeEntriesOffset + static_cast<size_t>(i) * entrySize_]; }
  const uint8_t* Key(int i) { return Entry(i); }
  uint32_t Record(int i) { return Get32(Entry(i) + keyLength_); }
  uint32_t Child(int i) { return Get32(Entry(i) + keyLength_ + 4); }
  void SetRecord(int i, uint32_t record) { Put32(Entry(i) + keyLength_, record); }
  void SetChild(int i, uint32_t child) { Put32(Entry(i) + keyLength_ + 4, child); }
  void SetKey(int i, const uint8_t* key) { std::memcpy(Entry(i), key, keyLength_); }
  void SetEntry(int i, const uint8_t* key, uint32_t record, uint32_t child) {
    SetKey(i, key);
    SetRecord(i, record);
    SetChild(i, child);
  }
  // The child on the left of entry i: the leftmost child for i = -1.
  uint32_t ChildBefore(int i) { return i < 0 ? LeftChild() : Child(i); }
  // Moves count entries from index from to index to (the ranges may overlap).
  void MoveEntries(int from, int to, int count) {
    if (count > 0) std::memmove(Entry(to), Entry(from), static_cast<size_t>(count) * entrySize_);
  }
  // Copies count entries of another node, starting at its entry from, to entry to of this one.
  void CopyEntries(NodeFields& source, int from, int to, int count) {
    if (count > 0) std::memcpy(Entry(to), source.Entry(from), static_cast<size_t>(count) * entrySize_);
  }

 private:
  Node& node_;
  size_t keyLength_;
  size_t entrySize_;
};

// Unsigned comparison of two keys of the index's key length.
inline int CompareKeys(const IndexFile& index, const uint8_t* a, const uint8_t* b) {
  return std::memcmp(a, b, static_cast<size_t>(index.keyLength));
}
inline const uint8_t* Bytes(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

// Searches one node for the work key: true and the index when found, else false and the index of
// the greatest entry smaller than the work key (-1 when there is none). The last entry and entry 0
// are compared first, then a binary search runs.
bool SearchNode(const IndexFile& index, Node& node, int& at);

IndexHeader DecodeHeader(const uint8_t* bytes);
void EncodeHeader(const IndexHeader& header, uint8_t* bytes);
// True when position is the start of a node slot below the end position.
bool IsNodePosition(const IndexFile& index, uint32_t position);

// Reads the node at position into node: false when the position is not a node of the file, the
// read fails or comes short, or the bytes are not a node there (own position, count). While an
// update runs, a node it has written comes from its pending bytes.
bool ReadNode(IndexFile& index, uint32_t position, Node& node);
// Writes node at its own position (while an update runs: into its pending nodes).
bool WriteNode(IndexFile& index, Node& node);
// Writes the header when it has changed (while an update runs: at its end).
bool WriteHeader(IndexFile& index);
// Gives out a node: the head of the free list (read into node to learn the next free one) or the
// end position. node becomes an empty node at that position (own position set, leftmost child 0,
// count 0); 0 on failure.
uint32_t AllocateNode(IndexFile& index, Node& node);
// Puts node on the free list: it and the header are written.
bool FreeNode(IndexFile& index, Node& node);
// Sets a new root position; the root copy follows it.
void SetRoot(IndexFile& index, uint32_t position);

// One insert or delete, whole or not at all (see btree_index.h). The operation's result goes
// through Finish: 0 writes the update, any other result leaves the file as it was. An update that
// would write a node past the end of the file with a gap before it gives 4 and writes nothing.
class Updating {
 public:
  explicit Updating(IndexFile& index);
  ~Updating();
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;
  int Finish(int code);

 private:
  int Commit();
  // Commit within a data change: the nodes join the change's, nothing is written.
  int KeepInChange();
  // True when every node the update writes lies in a file of that length or right after its end.
  bool FitsTheFile(uint32_t length) const;
  void Discard();
  IndexFile& index_;
  bool finished_ = false;
};

// The undo journal: its name beside an index file, its writing before an update's first write and
// its clearing after the last, and the putting back of an update that was cut short. Raw node
// writes at a position; false on failure.
std::string JournalName(std::string_view indexName);
uint32_t JournalChecksum(const uint8_t* bytes, size_t size);
// Saves the nodes the pending update overwrites, before and after, with the header before and
// after and the file's length before the update. False when there is no journal or it cannot be
// written.
bool WriteJournal(IndexFile& index, uint32_t lengthBefore);
// Marks the journal done, on the disk: false when that failed (the journal still puts back).
bool ClearJournal(IndexFile& index);
// At the open of an existing index: puts back the nodes of an update that was cut short, when the
// journal is this file's.
void RecoverFromJournal(IndexFile& index);
JournalState JournalStateOf(std::string_view indexName, int keyLength, int order);
bool WriteAt(IndexFile& index, uint32_t position, std::span<const uint8_t> bytes);
bool ReadAt(IndexFile& index, uint32_t position, std::span<uint8_t> bytes);

// Fills the work key from key: blanks (exact) or zero bytes (prefix) to the key length, then the
// first significantLength bytes of key.
void BuildWorkKey(IndexFile& index, std::string_view key, bool prefix, int significantLength);
// The search of every operation: builds the work key, walks from the root and fills the path.
// 0 (found; record set), 1 (not found), 4 (a node could not be read), 7 (too deep).
int Search(IndexFile& index, std::string_view key, bool prefix, int significantLength, int32_t& record);
// One step of the walk from the path: 0 with the next entry's key (in index.walkKey, key length
// bytes) and record, 1 at the end, 6 when a node cannot be read or the keys are out of order, 7 when
// too deep.
int StepNext(IndexFile& index, int32_t& record);

}  // namespace store::btree
