// The undo journal beside an index file (layout in btree_index.h): written before an update's
// first write, cleared after its last, and read back at the next open when an update was cut short.
#include <cstring>
#include <vector>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"

namespace store::btree {
namespace {

constexpr uint32_t kMaxSaved = 64;
constexpr size_t kJournalHeader = 28;
constexpr size_t kChecksumFrom = 12;
constexpr uint32_t kUndo = 1;

}  // namespace

// FNV-1a over 64-bit words (the bytes that remain one by one), folded to 32 bits: enough to tell
// a journal written whole from one cut short.
uint32_t JournalChecksum(const uint8_t* bytes, size_t size) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

namespace {

// Reads a journal that holds an update to put back: its bytes up to the last saved node, or
// nothing when there is none (no file, cleared, cut short while it was written, another index's).
std::vector<uint8_t> ReadPending(int handle, int nodeSize, int keyLength, int order) {
  std::vector<uint8_t> head(kJournalHeader);
  common::FileSeek(handle, 1);
  uint32_t done = 0;
  int error = 0;
  common::BlockRead(handle, head, done, error);
  if (error != 0 || Get32(&head[0]) != kUndo) return {};
  uint32_t count = Get32(&head[4]);
  IndexHeader before = DecodeHeader(&head[12]);
  if (count > kMaxSaved || before.keyLength != keyLength || before.order != order) return {};
  std::vector<uint8_t> bytes(kJournalHeader + count * (4 + static_cast<size_t>(nodeSize)));
  common::FileSeek(handle, 1);
  common::BlockRead(handle, bytes, done, error);
  if (error != 0) return {};
  if (JournalChecksum(&bytes[kChecksumFrom], bytes.size() - kChecksumFrom) != Get32(&bytes[8])) return {};
  return bytes;
}

bool OpenJournal(IndexFile& index, bool create) {
  if (index.journalHandle >= 0) return true;
  int handle = -1;
  int error = common::FileOpen(index.journalName, 2, 4, handle);
  if (error != platform::kOk) {
    if (!create || common::FileCreate(index.journalName, 0, handle) != platform::kOk) return false;
  }
  index.journalHandle = handle;
  return true;
}

bool WriteJournalBytes(IndexFile& index, std::span<const uint8_t> bytes) {
  common::FileSeek(index.journalHandle, 1);
  uint32_t done = 0;
  int error = 0;
  common::BlockWrite(index.journalHandle, bytes, done, error);
  return error == 0;
}

}  // namespace

std::string JournalName(std::string_view indexName) {
  std::string name(indexName);
  size_t start = name.find_last_of(":\\");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = name.find('.', start);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".JNL";
}

bool WriteJournal(IndexFile& index) {
  // The file's bytes of the nodes that the update overwrites (it may have read more).
  std::vector<const IndexFile::PendingNode*> saved;
  for (const IndexFile::PendingNode& node : index.pending) {
    for (const IndexFile::PendingNode& old : index.before) {
      if (old.position == node.position) saved.push_back(&old);
    }
  }
  if (saved.size() > kMaxSaved || !OpenJournal(index, true)) return false;
  auto nodeSize = static_cast<size_t>(index.nodeSize);
  std::vector<uint8_t> bytes(kJournalHeader + saved.size() * (4 + nodeSize));
  Put32(&bytes[0], kUndo);
  Put32(&bytes[4], static_cast<uint32_t>(saved.size()));
  EncodeHeader(index.headerBefore, &bytes[12]);
  size_t at = kJournalHeader;
  for (const IndexFile::PendingNode* node : saved) {
    Put32(&bytes[at], node->position);
    std::copy(node->bytes.begin(), node->bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    at += 4 + nodeSize;
  }
  Put32(&bytes[8], JournalChecksum(&bytes[kChecksumFrom], bytes.size() - kChecksumFrom));
  index.journalClear = false;
  return WriteJournalBytes(index, bytes);
}

void ClearJournal(IndexFile& index) {
  if (index.journalHandle < 0) return;
  uint8_t cleared[4] = {0, 0, 0, 0};
  if (WriteJournalBytes(index, cleared)) index.journalClear = true;
}

void RecoverFromJournal(IndexFile& index) {
  if (!OpenJournal(index, false)) return;
  std::vector<uint8_t> bytes = ReadPending(index.journalHandle, index.nodeSize, index.keyLength, index.order);
  if (bytes.empty()) return;
  index.journalClear = false;
  auto nodeSize = static_cast<size_t>(index.nodeSize);
  uint32_t count = Get32(&bytes[4]);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* saved = &bytes[kJournalHeader + i * (4 + nodeSize)];
    uint32_t position = Get32(saved);
    // Only the node slots the journal names, each holding its own position.
    if (position < kIndexHeaderSize || (position - kIndexHeaderSize) % nodeSize != 0 || Get32(saved + 4) != position) {
      continue;
    }
    if (!WriteAt(index, position, std::span<const uint8_t>(saved + 4, nodeSize))) return;
  }
  if (!WriteAt(index, 0, std::span<const uint8_t>(&bytes[12], kIndexHeaderSize))) return;
  index.header = DecodeHeader(&bytes[12]);
  index.headerDirty = false;
  index.rootCopyPosition = 0;
  index.currentHolds = 0;
  ClearJournal(index);
}

bool JournalPending(std::string_view indexName, int keyLength, int order) {
  int handle = -1;
  if (common::FileOpen(JournalName(indexName), 0, 4, handle) != platform::kOk) return false;
  bool pending = !ReadPending(handle, IndexNodeSize(keyLength, order), keyLength, order).empty();
  common::FileClose(handle);
  return pending;
}

}  // namespace store::btree
