#include "store/billing/save_journal.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/index/directory_flush.h"
#include "store/records/record_files.h"

namespace store {
namespace {

constexpr char kMagic[4] = {'S', 'V', 'J', '1'};
constexpr char kChangeMagic[4] = {'S', 'V', 'J', '2'};
constexpr size_t kChangeHeaderSize = 32;
constexpr size_t kImageHeaderSize = 52;
constexpr size_t kMaxIndexImages = 5;
constexpr size_t kHeaderSize = 16;
constexpr size_t kNameWidth = 12;
constexpr size_t kKeyWidth = 34;
constexpr size_t kKeyChangeSize = 56;
constexpr uint8_t kInserted = 1;
constexpr uint8_t kDeleted = 2;

constexpr size_t ChangeSize(size_t recordLength) { return 24 + 2 * recordLength; }
constexpr size_t kInvoiceChangeAt = kHeaderSize;
constexpr size_t kCustomerFlagAt = kInvoiceChangeAt + ChangeSize(kInvoiceRecordSize);
constexpr size_t kCustomerChangeAt = kCustomerFlagAt + 4;
constexpr size_t kKeyCountAt = kCustomerChangeAt + ChangeSize(kCustomerRecordSize);
constexpr size_t kKeysAt = kKeyCountAt + 4;
static_assert(kCustomerFlagAt == 1648 && kKeyCountAt == 2212 && kKeysAt == 2216);

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t Get32(std::span<const uint8_t> bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

void PutName(std::vector<uint8_t>& bytes, size_t at, const std::string& name) {
  std::string padded = name.substr(0, std::min(name.size(), kNameWidth));
  padded.resize(kNameWidth, ' ');
  std::memcpy(&bytes[at], padded.data(), kNameWidth);
}

std::string GetName(std::span<const uint8_t> bytes, size_t at) {
  return common::RightTrim(std::string(reinterpret_cast<const char*>(&bytes[at]), kNameWidth));
}

void PutChange(std::vector<uint8_t>& bytes, size_t at, const RecordChange& change, size_t recordLength) {
  PutName(bytes, at, change.file);
  Put32(bytes, at + 12, static_cast<uint32_t>(change.recordNumber));
  Put32(bytes, at + 16, change.lengthBefore);
  Put32(bytes, at + 20, change.headerCheck);
  std::copy_n(change.before.begin(), std::min(change.before.size(), recordLength),
              bytes.begin() + static_cast<std::ptrdiff_t>(at + 24));
  std::copy_n(change.after.begin(), std::min(change.after.size(), recordLength),
              bytes.begin() + static_cast<std::ptrdiff_t>(at + 24 + recordLength));
}

RecordChange GetChange(std::span<const uint8_t> bytes, size_t at, size_t recordLength) {
  RecordChange change;
  change.file = GetName(bytes, at);
  change.recordNumber = static_cast<int32_t>(Get32(bytes, at + 12));
  change.lengthBefore = Get32(bytes, at + 16);
  change.headerCheck = Get32(bytes, at + 20);
  auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at + 24);
  change.before.assign(from, from + static_cast<std::ptrdiff_t>(recordLength));
  change.after.assign(from + static_cast<std::ptrdiff_t>(recordLength),
                      from + static_cast<std::ptrdiff_t>(2 * recordLength));
  return change;
}

// FNV-1a over 64-bit little-endian words (the bytes that remain one by one), folded to 32 bits:
// the check sum of an entry of the current layout, eight times quicker than byte by byte.
uint32_t EntryCheck(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// Whether the bytes are one whole entry of a layout: at least its fixed part, its mark, the
// length it gives itself, and the check sum (at 12) of all after its header.
bool Framed(std::span<const uint8_t> bytes, const char (&magic)[4], size_t least,
            uint32_t (*check)(std::span<const uint8_t>)) {
  return bytes.size() >= least && std::memcmp(bytes.data(), magic, 4) == 0 && Get32(bytes, 8) == bytes.size() &&
         check(bytes.subspan(kHeaderSize)) == Get32(bytes, 12);
}

// A key change, of either layout: the index file, inserted or deleted, the key and its record.
void PutKeyChange(std::vector<uint8_t>& bytes, size_t at, const KeyChange& change) {
  PutName(bytes, at, change.indexFile);
  bytes[at + 12] = change.inserted ? kInserted : kDeleted;
  size_t length = std::min(change.key.size(), kKeyWidth);
  bytes[at + 13] = static_cast<uint8_t>(length);
  Put32(bytes, at + 16, static_cast<uint32_t>(change.recordNumber));
  std::memcpy(&bytes[at + 20], change.key.data(), length);
}

std::optional<KeyChange> GetKeyChange(std::span<const uint8_t> bytes, size_t at) {
  KeyChange change;
  change.indexFile = GetName(bytes, at);
  if (bytes[at + 12] != kInserted && bytes[at + 12] != kDeleted) return std::nullopt;
  change.inserted = bytes[at + 12] == kInserted;
  size_t length = bytes[at + 13];
  if (length == 0 || length > kKeyWidth) return std::nullopt;
  change.recordNumber = static_cast<int32_t>(Get32(bytes, at + 16));
  change.key.assign(reinterpret_cast<const char*>(&bytes[at + 20]), length);
  return change;
}

}  // namespace

size_t RecordLengthOfFile(const std::string& file) {
  if (file == kInvoiceFile) return kInvoiceRecordSize;
  if (file == kCustomerFile) return kCustomerRecordSize;
  return 0;
}

uint32_t RecordCheck(std::span<const uint8_t> bytes) {
  uint32_t hash = 2166136261u;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 16777619u;
  return hash;
}

std::vector<uint8_t> EncodeSaveJournal(const SaveJournal& journal) {
  size_t keyCount = std::min(journal.keys.size(), kMaxSaveKeyChanges);
  std::vector<uint8_t> bytes(kKeysAt + keyCount * kKeyChangeSize, 0);
  std::memcpy(bytes.data(), kMagic, 4);
  Put32(bytes, 4, journal.state);
  Put32(bytes, 8, static_cast<uint32_t>(bytes.size()));
  PutChange(bytes, kInvoiceChangeAt, journal.invoice, kInvoiceRecordSize);
  if (journal.customer) {
    Put32(bytes, kCustomerFlagAt, 1);
    PutChange(bytes, kCustomerChangeAt, *journal.customer, kCustomerRecordSize);
  }
  Put32(bytes, kKeyCountAt, static_cast<uint32_t>(keyCount));
  for (size_t i = 0; i < keyCount; ++i) PutKeyChange(bytes, kKeysAt + i * kKeyChangeSize, journal.keys[i]);
  Put32(bytes, 12, RecordCheck(std::span<const uint8_t>(bytes).subspan(kHeaderSize)));
  return bytes;
}

std::optional<SaveJournal> DecodeSaveJournal(std::span<const uint8_t> bytes) {
  if (!Framed(bytes, kMagic, kKeysAt, RecordCheck)) return std::nullopt;
  uint32_t keyCount = Get32(bytes, kKeyCountAt);
  if (keyCount > kMaxSaveKeyChanges || bytes.size() != kKeysAt + keyCount * kKeyChangeSize) return std::nullopt;
  SaveJournal journal;
  journal.state = Get32(bytes, 4);
  if (journal.state != kSaveBegun && journal.state != kSaveFailed) return std::nullopt;
  journal.invoice = GetChange(bytes, kInvoiceChangeAt, kInvoiceRecordSize);
  if (Get32(bytes, kCustomerFlagAt) == 1) journal.customer = GetChange(bytes, kCustomerChangeAt, kCustomerRecordSize);
  for (uint32_t i = 0; i < keyCount; ++i) {
    std::optional<KeyChange> change = GetKeyChange(bytes, kKeysAt + i * kKeyChangeSize);
    if (!change) return std::nullopt;
    journal.keys.push_back(std::move(*change));
  }
  return journal;
}

size_t NodeSizeOfIndex(const std::string& file) {
  if (file == kCustNumbFile || file == kInvNumbFile) return IndexNodeSize(kNumberKeyLength, kIndexOrder);
  if (file == kCustNameFile || file == kInvNameFile || file == kAccRecFile) {
    return IndexNodeSize(kNameKeyLength, kIndexOrder);
  }
  return 0;
}

uint32_t ChangeEntryCheck(std::span<const uint8_t> bytes) { return EntryCheck(bytes); }

std::vector<uint8_t> EncodeChangeEntry(const ChangeEntry& entry) {
  size_t size = kChangeHeaderSize;
  for (const RecordChange& change : entry.records) size += ChangeSize(RecordLengthOfFile(change.file));
  size += entry.keys.size() * kKeyChangeSize;
  for (const IndexImage& image : entry.indexes) {
    size += kImageHeaderSize + image.nodes.size() * (4 + 2 * NodeSizeOfIndex(image.fileName));
  }
  std::vector<uint8_t> bytes(size, 0);
  std::memcpy(bytes.data(), kChangeMagic, 4);
  Put32(bytes, 4, entry.state);
  Put32(bytes, 8, static_cast<uint32_t>(size));
  Put32(bytes, 16, static_cast<uint32_t>(entry.records.size()));
  Put32(bytes, 20, static_cast<uint32_t>(entry.keys.size()));
  Put32(bytes, 24, static_cast<uint32_t>(entry.indexes.size()));
  size_t at = kChangeHeaderSize;
  for (const RecordChange& change : entry.records) {
    const size_t length = RecordLengthOfFile(change.file);
    PutChange(bytes, at, change, length);
    at += ChangeSize(length);
  }
  for (const KeyChange& change : entry.keys) {
    PutKeyChange(bytes, at, change);
    at += kKeyChangeSize;
  }
  for (const IndexImage& image : entry.indexes) {
    const size_t nodeSize = NodeSizeOfIndex(image.fileName);
    PutName(bytes, at, image.fileName);
    Put32(bytes, at + 12, image.lengthBefore);
    std::copy(image.headerBefore.begin(), image.headerBefore.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 16));
    std::copy(image.headerAfter.begin(), image.headerAfter.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 32));
    Put32(bytes, at + 48, static_cast<uint32_t>(image.nodes.size()));
    at += kImageHeaderSize;
    for (const IndexImage::NodeImage& node : image.nodes) {
      Put32(bytes, at, node.position);
      std::copy_n(node.before.begin(), std::min(node.before.size(), nodeSize), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
      std::copy_n(node.after.begin(), std::min(node.after.size(), nodeSize),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at + 4 + nodeSize));
      at += 4 + 2 * nodeSize;
    }
  }
  Put32(bytes, 12, EntryCheck(std::span<const uint8_t>(bytes).subspan(kHeaderSize)));
  return bytes;
}

std::optional<ChangeEntry> DecodeChangeEntry(std::span<const uint8_t> bytes) {
  if (!Framed(bytes, kChangeMagic, kChangeHeaderSize, EntryCheck)) return std::nullopt;
  ChangeEntry entry;
  entry.state = Get32(bytes, 4);
  if (entry.state != kSaveBegun && entry.state != kSaveFailed) return std::nullopt;
  const uint32_t records = Get32(bytes, 16);
  const uint32_t keys = Get32(bytes, 20);
  const uint32_t indexes = Get32(bytes, 24);
  if (records + keys == 0 || records > kMaxChangeRecords || keys > kMaxSaveKeyChanges || indexes > kMaxIndexImages) {
    return std::nullopt;
  }
  size_t at = kChangeHeaderSize;
  auto fits = [&](size_t more) { return more <= bytes.size() - at; };
  for (uint32_t i = 0; i < records; ++i) {
    if (!fits(kNameWidth)) return std::nullopt;
    const size_t length = RecordLengthOfFile(GetName(bytes, at));
    if (length == 0 || !fits(ChangeSize(length))) return std::nullopt;
    entry.records.push_back(GetChange(bytes, at, length));
    at += ChangeSize(length);
  }
  for (uint32_t i = 0; i < keys; ++i) {
    if (!fits(kKeyChangeSize)) return std::nullopt;
    std::optional<KeyChange> change = GetKeyChange(bytes, at);
    if (!change) return std::nullopt;
    entry.keys.push_back(std::move(*change));
    at += kKeyChangeSize;
  }
  for (uint32_t i = 0; i < indexes; ++i) {
    if (!fits(kImageHeaderSize)) return std::nullopt;
    IndexImage image;
    image.fileName = GetName(bytes, at);
    const size_t nodeSize = NodeSizeOfIndex(image.fileName);
    if (nodeSize == 0) return std::nullopt;
    image.lengthBefore = Get32(bytes, at + 12);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 16), kIndexHeaderSize, image.headerBefore.begin());
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 32), kIndexHeaderSize, image.headerAfter.begin());
    const uint32_t nodes = Get32(bytes, at + 48);
    at += kImageHeaderSize;
    if (nodes > (bytes.size() - at) / (4 + 2 * nodeSize)) return std::nullopt;
    for (uint32_t n = 0; n < nodes; ++n) {
      IndexImage::NodeImage node;
      node.position = Get32(bytes, at);
      auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at + 4);
      if (static_cast<uint64_t>(node.position) + nodeSize <= image.lengthBefore) {
        node.before.assign(from, from + static_cast<std::ptrdiff_t>(nodeSize));
      }
      node.after.assign(from + static_cast<std::ptrdiff_t>(nodeSize), from + static_cast<std::ptrdiff_t>(2 * nodeSize));
      image.nodes.push_back(std::move(node));
      at += 4 + 2 * nodeSize;
    }
    entry.indexes.push_back(std::move(image));
  }
  if (at != bytes.size()) return std::nullopt;
  return entry;
}

int CaptureRecordChange(const char* file, int32_t recordNumber, std::span<const uint8_t> after, RecordChange& change) {
  const size_t recordLength = after.size();
  change = RecordChange{};
  change.file = file;
  change.recordNumber = recordNumber;
  change.after.assign(after.begin(), after.end());
  change.before.assign(recordLength, 0);
  int handle = -1;
  int error = common::FileOpen(file, platform::Access::kRead, handle);
  if (error != platform::kOk) return error;
  const int32_t length = common::FileSize(handle);
  change.lengthBefore = static_cast<uint32_t>(std::max<int32_t>(length, 0));
  std::vector<uint8_t> header(recordLength);
  uint32_t done = 0;
  if (change.lengthBefore >= recordLength) {
    common::FileSeek(handle, 1);
    common::BlockRead(handle, header, done, error);
    if (error == platform::kOk) change.headerCheck = RecordCheck(header);
  }
  // The bytes at the record's place that lie inside the file now.
  const uint64_t at = static_cast<uint64_t>(recordNumber - 1) * recordLength;
  if (error == platform::kOk && at < change.lengthBefore) {
    size_t inside = static_cast<size_t>(std::min<uint64_t>(recordLength, change.lengthBefore - at));
    common::SeekRecord(handle, static_cast<int>(recordLength), recordNumber);
    common::BlockRead(handle, std::span<uint8_t>(change.before).first(inside), done, error);
  }
  common::FileClose(handle);
  return error;
}

JournalEntries DecodeJournalEntries(std::span<const uint8_t> bytes) {
  JournalEntries entries;
  const bool current = bytes.size() >= 4 && std::memcmp(bytes.data(), kChangeMagic, 4) == 0;
  size_t at = 0;
  while (at + kHeaderSize <= bytes.size()) {
    const size_t length = Get32(bytes, at + 8);
    if (length > bytes.size() - at) break;
    if (current) {
      std::optional<ChangeEntry> entry = DecodeChangeEntry(bytes.subspan(at, length));
      if (!entry) break;
      entries.changes.push_back(std::move(*entry));
    } else {
      std::optional<SaveJournal> entry = DecodeSaveJournal(bytes.subspan(at, length));
      if (!entry) break;
      entries.older.push_back(std::move(*entry));
    }
    at += length;
  }
  return entries;
}

std::vector<SaveJournal> DecodeSaveJournalEntries(std::span<const uint8_t> bytes) {
  return DecodeJournalEntries(bytes).older;
}

int DeleteSaveJournalFile() {
  if (int error = common::FileDelete(kSaveJournalFile); error != platform::kOk) return error;
  return FlushDirectoryOf(kSaveJournalFile);
}

namespace {

// The journal of the running program: open from its first change to the checkpoint.
struct RunningJournal {
  int handle = -1;
  uint32_t length = 0;  // the bytes of its whole entries
  // The file's length: the entries, then zero bytes made durable with them, which the next
  // entries overwrite in place (kJournalStep).
  uint32_t allocated = 0;
  uint32_t lastAt = 0;  // where the last entry begins
  int entries = 0;
  bool older = false;    // its entries are of the older layout
  bool lastDone = true;  // the change of the last entry made all its writes
  // The data files its entries write, which the checkpoint forces to disk (all of them: any).
  std::vector<std::string> written;
  bool writesAny = false;
};
RunningJournal running;

// The zero bytes the journal grows by, when an entry does not fit the length it has, written and
// forced with that entry: the entries after it overwrite them in place, and forcing an overwrite
// does not wait for the file's length to reach the disk as forcing a longer file does, which
// makes most changes' one flush about half as long. The zeros after the last entry end the
// journal for the start that plays it, as an entry cut short does.
constexpr uint32_t kJournalStep = uint32_t{256} << 10;

// Writes the bytes at that place of the journal and forces them to disk: 0 or the DOS error.
int WriteAt(uint32_t at, std::span<const uint8_t> bytes) {
  platform::Platform& host = platform::Current();
  uint32_t done = 0;
  int error = host.FileWriteAt(running.handle, at, bytes, done);
  if (error == platform::kOk && done != bytes.size()) error = platform::kShortTransfer;
  return error == platform::kOk ? host.FileFlush(running.handle) : error;
}

bool Writes(const std::string& file) {
  return running.writesAny || std::find(running.written.begin(), running.written.end(), file) != running.written.end();
}

void NoteWritten(const std::string& file) {
  if (!Writes(file)) running.written.push_back(file);
}

// The open data files that the journal's entries write on the disk: 0 or the DOS error.
int FlushDataFiles() {
  platform::Platform& host = platform::Current();
  for (const char* file : {kInvoiceFile, kCustomerFile}) {
    if (RecordFileHandle(file) >= 0 && Writes(file)) {
      if (int error = ForceRecordFile(file); error != platform::kOk) return error;
    }
  }
  for (const char* file : {kInvNameFile, kInvNumbFile, kAccRecFile, kCustNameFile, kCustNumbFile}) {
    const IndexFile* index = OpenIndexNamed(file);
    if (index->isOpen && Writes(file) && host.FileFlush(index->handle) != platform::kOk) {
      return platform::kShortTransfer;
    }
  }
  return platform::kOk;
}

// Every change so far on the disk in the data files, and the journal emptied: 0 or the DOS error.
int EmptyJournal() {
  if (int error = FlushDataFiles()) return error;
  platform::Platform& host = platform::Current();
  if (int error = host.FileSeek(running.handle, 0); error != platform::kOk) return error;
  if (int error = host.FileTruncate(running.handle); error != platform::kOk) return error;
  if (int error = host.FileFlush(running.handle); error != platform::kOk) return error;
  running.length = 0;
  running.allocated = 0;
  running.lastAt = 0;
  running.entries = 0;
  running.written.clear();
  running.writesAny = false;
  return platform::kOk;
}

// Every change on the disk, then the journal gone, its directory entry too. 0 or the DOS error.
int Checkpoint() {
  if (int error = FlushDataFiles()) return error;
  common::FileClose(running.handle);
  running = RunningJournal{};
  return DeleteSaveJournalFile();
}

// Back to the whole entries, so that nothing follows a torn entry: 0, or the error of the cut,
// after which the journal is closed (a torn entry ends it for the next start anyway, and the file
// left there refuses every later change: a journal is only ever made new).
int CutBack() {
  platform::Platform& host = platform::Current();
  int cut = host.FileSeek(running.handle, running.length);
  if (cut == platform::kOk) cut = host.FileTruncate(running.handle);
  if (cut == platform::kOk) cut = host.FileFlush(running.handle);
  running.allocated = running.length;
  if (cut != platform::kOk) {
    common::FileClose(running.handle);
    running = RunningJournal{};
  }
  return cut;
}

int AppendEntry(const std::vector<uint8_t>& bytes, bool older) {
  if (running.handle >= 0 && running.lastDone &&
      (running.entries >= kCheckpointEntries || running.length >= kCheckpointBytes || running.older != older)) {
    if (int error = EmptyJournal()) return error;
  }
  if (running.handle < 0) {
    int error = platform::Current().FileCreateNew(kSaveJournalFile, running.handle);
    // Its directory entry on the disk before any entry in it counts.
    if (error == platform::kOk) error = FlushDirectoryOf(kSaveJournalFile);
    if (error != platform::kOk) {
      if (running.handle >= 0) {
        common::FileClose(running.handle);
        common::FileDelete(kSaveJournalFile);
      }
      running = RunningJournal{};
      return error;
    }
  } else if (!running.lastDone || (running.older != older && running.entries > 0)) {
    return platform::kAccessDenied;  // a change failed and was not undone: its entry must stay last
  }
  running.older = older;
  // The entry, with the zeros the file grows by where it does not fit.
  const uint32_t end = running.length + static_cast<uint32_t>(bytes.size());
  int error = platform::kOk;
  if (end <= running.allocated) {
    error = WriteAt(running.length, bytes);
  } else {
    std::vector<uint8_t> grown(bytes);
    grown.resize(static_cast<size_t>((end / kJournalStep + 1) * kJournalStep - running.length), 0);
    error = WriteAt(running.length, grown);
    if (error == platform::kOk) running.allocated = running.length + static_cast<uint32_t>(grown.size());
  }
  if (error != platform::kOk) {
    CutBack();
    return error;
  }
  running.lastAt = running.length;
  running.length += static_cast<uint32_t>(bytes.size());
  ++running.entries;
  running.lastDone = false;
  return platform::kOk;
}

}  // namespace

int BeginChangeEntry(const ChangeEntry& entry) {
  const int error = AppendEntry(EncodeChangeEntry(entry), false);
  if (error == platform::kOk) {
    for (const RecordChange& change : entry.records) NoteWritten(change.file);
    for (const IndexImage& image : entry.indexes) NoteWritten(image.fileName);
  }
  return error;
}

int BeginSaveEntry(const SaveJournal& entry) {
  const int error = AppendEntry(EncodeSaveJournal(entry), true);
  if (error == platform::kOk) running.writesAny = true;
  return error;
}

void SaveEntryDone() { running.lastDone = true; }

void SaveEntryFailed() {
  if (running.handle < 0 || running.lastDone) return;
  std::vector<uint8_t> state(4);
  Put32(state, 0, kSaveFailed);
  // The entry's check sum covers only what follows its first 16 bytes, so the state may change.
  WriteAt(running.lastAt + 4, state);
}

void CheckpointSaveJournal() {
  if (running.handle < 0) return;
  if (running.lastDone && Checkpoint() == platform::kOk) return;
  // A failed change, or a checkpoint that could not be made: the next start plays the journal.
  if (running.handle >= 0) common::FileClose(running.handle);
  running = RunningJournal{};
}

void ResetSaveJournal() { running = RunningJournal{}; }

}  // namespace store
