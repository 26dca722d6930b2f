// The undo journal beside an index file (layout in btree_index.h): written before an update's
// first write, cleared after its last, and put back at the next open when an update was cut short
// and the journal is proved to be this file's.
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "platform/platform.h"
#include "store/index/btree_index.h"
#include "store/index/btree_nodes.h"
#include "store/index/directory_flush.h"
#include "store/index/index_journal.h"

namespace store::btree {
namespace {

constexpr uint32_t kUndo = 1;
constexpr uint32_t kLayoutMark = 0x324C4E4A;  // "JNL2"
constexpr uint32_t kMaxSaved = 64;
constexpr size_t kChecksumFrom = 12;
constexpr size_t kNameAt = 12;
constexpr size_t kNameField = 80;
constexpr size_t kLengthAt = 92;
constexpr size_t kCountAt = 96;
constexpr size_t kHeaderBeforeAt = 100;
constexpr size_t kHeaderAfterAt = 116;
constexpr size_t kJournalHeader = 132;
constexpr int kMaxKeyLength = 1024;
constexpr int kMaxOrder = 1000;

// The name of an index file as a journal records it: DOS names match without regard to case.
std::string RecordedName(std::string_view name) {
  std::string recorded(name.substr(0, std::min(name.size(), kNameField - 1)));
  for (char& c : recorded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return recorded;
}

bool ReadFileAt(int handle, uint32_t position, std::span<uint8_t> bytes) {
  common::FileSeek(handle, static_cast<int32_t>(position) + 1);
  uint32_t done = 0;
  int error = 0;
  common::BlockRead(handle, bytes, done, error);
  return error == 0;
}

// A journal file as it was read: what it holds, and when it is whole and of this layout, its bytes.
struct JournalFile {
  JournalState state = JournalState::kNone;
  std::vector<uint8_t> bytes;
  std::string name;
  int nodeSize = 0;
  uint32_t Count() const { return Get32(&bytes[kCountAt]); }
  IndexHeader Before() const { return DecodeHeader(&bytes[kHeaderBeforeAt]); }
  IndexHeader After() const { return DecodeHeader(&bytes[kHeaderAfterAt]); }
  const uint8_t* Saved(uint32_t i) const {
    return &bytes[kJournalHeader + i * (4 + 2 * static_cast<size_t>(nodeSize))];
  }
};

// Reads a journal; a whole one of this layout comes back as kToPutBack, still to be judged
// against the file it names.
JournalFile ReadJournalFile(int handle) {
  JournalFile journal;
  std::vector<uint8_t> head(kJournalHeader);
  uint32_t done = 0;
  int error = 0;
  common::FileSeek(handle, 1);
  common::BlockRead(handle, head, done, error);
  if (done < 4 || Get32(&head[0]) == 0) {
    journal.state = JournalState::kCleared;
    return journal;
  }
  journal.state = JournalState::kCutShort;
  if (Get32(&head[0]) != kUndo || done < 8) return journal;
  if (Get32(&head[4]) != kLayoutMark) {
    journal.state = JournalState::kOlderLayout;
    return journal;
  }
  if (done < kJournalHeader || head[kNameAt + kNameField - 1] != 0) return journal;
  IndexHeader before = DecodeHeader(&head[kHeaderBeforeAt]);
  uint32_t count = Get32(&head[kCountAt]);
  if (count > kMaxSaved || before.keyLength < 1 || before.keyLength > kMaxKeyLength || before.order < 1 ||
      before.order > kMaxOrder) {
    return journal;
  }
  journal.nodeSize = IndexNodeSize(before.keyLength, before.order);
  journal.bytes.resize(kJournalHeader + count * (4 + 2 * static_cast<size_t>(journal.nodeSize)));
  common::FileSeek(handle, 1);
  error = 0;
  common::BlockRead(handle, journal.bytes, done, error);
  if (error != 0 || JournalChecksum(&journal.bytes[kChecksumFrom], journal.bytes.size() - kChecksumFrom) !=
                        Get32(&journal.bytes[8])) {
    journal.bytes.clear();
    return journal;
  }
  journal.name = reinterpret_cast<const char*>(&journal.bytes[kNameAt]);
  journal.state = JournalState::kToPutBack;
  return journal;
}

// Every byte of the file's bytes is the byte before the update or the byte the update writes.
bool BeforeOrAfter(std::span<const uint8_t> file, const uint8_t* before, const uint8_t* after) {
  for (size_t i = 0; i < file.size(); ++i) {
    if (file[i] != before[i] && file[i] != after[i]) return false;
  }
  return true;
}

// Judges a whole journal against the index file it is found beside (handle -1: the file is not
// there): kToPutBack only when it names this file and the file is as the update can have left it.
JournalState Judge(const JournalFile& journal, std::string_view indexName, int keyLength, int order, int handle) {
  if (journal.state != JournalState::kToPutBack) return journal.state;
  if (journal.name != RecordedName(indexName)) return JournalState::kOfAnotherFile;
  IndexHeader before = journal.Before();
  IndexHeader after = journal.After();
  if (handle < 0 || before.keyLength != keyLength || before.order != order || after.keyLength != keyLength ||
      after.order != order) {
    return JournalState::kNotThisFile;
  }
  uint32_t length = static_cast<uint32_t>(common::FileSize(handle));
  uint32_t lengthBefore = Get32(&journal.bytes[kLengthAt]);
  if (length < lengthBefore || length > std::max(lengthBefore, after.endPos)) return JournalState::kNotThisFile;
  std::vector<uint8_t> bytes(kIndexHeaderSize);
  if (!ReadFileAt(handle, 0, bytes) ||
      !BeforeOrAfter(bytes, &journal.bytes[kHeaderBeforeAt], &journal.bytes[kHeaderAfterAt])) {
    return JournalState::kNotThisFile;
  }
  auto nodeSize = static_cast<size_t>(journal.nodeSize);
  bytes.resize(nodeSize);
  for (uint32_t i = 0; i < journal.Count(); ++i) {
    const uint8_t* saved = journal.Saved(i);
    uint32_t position = Get32(saved);
    if (position < kIndexHeaderSize || (position - kIndexHeaderSize) % nodeSize != 0 ||
        static_cast<uint64_t>(position) + nodeSize > lengthBefore || !ReadFileAt(handle, position, bytes) ||
        !BeforeOrAfter(bytes, saved + 4, saved + 4 + nodeSize)) {
      return JournalState::kNotThisFile;
    }
  }
  return JournalState::kToPutBack;
}

// Opens the journal beside the index, or (create) makes it: only where no file of its name is, with
// no more rights than its index file, and with its directory entry on the disk before any update
// relies on it.
bool OpenJournal(IndexFile& index, bool create) {
  if (index.journalHandle >= 0) return true;
  if (index.journalName.empty()) return false;
  platform::Platform& host = platform::Current();
  int handle = -1;
  int error = common::FileOpen(index.journalName, platform::Access::kReadWrite, handle);
  if (error != platform::kOk) {
    if (!create || error != platform::kFileNotFound || host.FileCreateNew(index.journalName, handle) != platform::kOk) {
      return false;
    }
    if (host.GiveNewFileRights(index.journalName, index.fileName) != platform::kOk ||
        FlushDirectoryOf(index.journalName) != platform::kOk) {
      host.FileClose(handle);
      host.FileDelete(index.journalName);
      return false;
    }
  }
  index.journalHandle = handle;
  return true;
}

// Writes the bytes at the start of the journal and forces them to disk.
bool WriteJournalBytes(IndexFile& index, std::span<const uint8_t> bytes) {
  platform::Platform& host = platform::Current();
  uint32_t done = 0;
  return host.FileWriteAt(index.journalHandle, 0, bytes, done) == platform::kOk && done == bytes.size() &&
         host.FileFlush(index.journalHandle) == platform::kOk;
}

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

std::string JournalName(std::string_view indexName) {
  std::string name(indexName);
  size_t start = name.find_last_of(":\\");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = name.find('.', start);
  if (dot != std::string::npos) name.erase(dot);
  return name + ".JNL";
}

bool WriteJournal(IndexFile& index, uint32_t lengthBefore) {
  // The file's bytes of the nodes that the update overwrites (it may have read more).
  std::vector<std::pair<const IndexFile::PendingNode*, const IndexFile::PendingNode*>> saved;
  for (const IndexFile::PendingNode& node : index.pending) {
    for (const IndexFile::PendingNode& old : index.before) {
      if (old.position == node.position) saved.emplace_back(&old, &node);
    }
  }
  if (saved.size() > kMaxSaved || !OpenJournal(index, true)) return false;
  auto nodeSize = static_cast<size_t>(index.nodeSize);
  std::vector<uint8_t> bytes(kJournalHeader + saved.size() * (4 + 2 * nodeSize));
  Put32(&bytes[0], kUndo);
  Put32(&bytes[4], kLayoutMark);
  std::string name = RecordedName(index.fileName);
  std::copy(name.begin(), name.end(), bytes.begin() + kNameAt);
  Put32(&bytes[kLengthAt], lengthBefore);
  Put32(&bytes[kCountAt], static_cast<uint32_t>(saved.size()));
  EncodeHeader(index.headerBefore, &bytes[kHeaderBeforeAt]);
  EncodeHeader(index.header, &bytes[kHeaderAfterAt]);
  size_t at = kJournalHeader;
  for (const auto& [old, node] : saved) {
    Put32(&bytes[at], node->position);
    std::copy(old->bytes.begin(), old->bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    std::copy(node->bytes.begin(), node->bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + nodeSize));
    at += 4 + 2 * nodeSize;
  }
  Put32(&bytes[8], JournalChecksum(&bytes[kChecksumFrom], bytes.size() - kChecksumFrom));
  index.journalClear = false;
  return WriteJournalBytes(index, bytes);
}

bool ClearJournal(IndexFile& index) {
  if (index.journalHandle < 0) return true;
  uint8_t cleared[4] = {0, 0, 0, 0};
  if (WriteJournalBytes(index, cleared)) index.journalClear = true;
  return index.journalClear;
}

void RecoverFromJournal(IndexFile& index) {
  if (!OpenJournal(index, false)) return;
  JournalFile journal = ReadJournalFile(index.journalHandle);
  JournalState state = Judge(journal, index.fileName, index.keyLength, index.order, index.handle);
  // Nothing anyone can put back: the index takes the name over, and the close deletes it.
  if (state == JournalState::kCleared || state == JournalState::kCutShort) return;
  if (state != JournalState::kToPutBack) {
    // Not this file's update: left as it is for the check to name. A journal of another file is
    // never written over, so this index then keeps none; any other is written over by this
    // index's next update.
    common::FileClose(index.journalHandle);
    index.journalHandle = -1;
    if (state == JournalState::kOfAnotherFile) index.journalName.clear();
    return;
  }
  index.journalClear = false;
  auto nodeSize = static_cast<size_t>(index.nodeSize);
  for (uint32_t i = 0; i < journal.Count(); ++i) {
    const uint8_t* saved = journal.Saved(i);
    if (!WriteAt(index, Get32(saved), std::span<const uint8_t>(saved + 4, nodeSize))) return;
  }
  if (!WriteAt(index, 0, std::span<const uint8_t>(&journal.bytes[kHeaderBeforeAt], kIndexHeaderSize))) return;
  // The old bytes on the disk before the journal is marked done.
  if (platform::Current().FileFlush(index.handle) != platform::kOk) return;
  index.header = journal.Before();
  index.headerDirty = false;
  index.rootCopyPosition = 0;
  index.currentHolds = 0;
  ClearJournal(index);
}

JournalState JournalStateOf(std::string_view indexName, int keyLength, int order) {
  int handle = -1;
  if (common::FileOpen(JournalName(indexName), platform::Access::kRead, handle) != platform::kOk) return JournalState::kNone;
  JournalFile journal = ReadJournalFile(handle);
  common::FileClose(handle);
  int indexHandle = -1;
  if (journal.state == JournalState::kToPutBack && common::FileOpen(indexName, platform::Access::kRead, indexHandle) != platform::kOk) {
    indexHandle = -1;
  }
  JournalState state = Judge(journal, indexName, keyLength, order, indexHandle);
  if (indexHandle >= 0) common::FileClose(indexHandle);
  return state;
}

}  // namespace store::btree

namespace store {

std::string IndexJournalName(std::string_view indexName) { return btree::JournalName(indexName); }

JournalState IndexJournalState(std::string_view indexName, int keyLength, int order) {
  return btree::JournalStateOf(indexName, keyLength, order);
}

std::string JournalIndexName(std::string_view journalName) {
  int handle = -1;
  if (common::FileOpen(journalName, platform::Access::kRead, handle) != platform::kOk) return {};
  btree::JournalFile journal = btree::ReadJournalFile(handle);
  common::FileClose(handle);
  if (journal.state == JournalState::kToPutBack) return journal.name;
  if (journal.state != JournalState::kOlderLayout) return {};
  std::string name(journalName);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".NDX";
}

}  // namespace store
