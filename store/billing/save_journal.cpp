#include "store/billing/save_journal.h"

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/records/record_files.h"

namespace store {
namespace {

constexpr char kMagic[4] = {'S', 'V', 'J', '1'};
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

}  // namespace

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
  for (size_t i = 0; i < keyCount; ++i) {
    const KeyChange& change = journal.keys[i];
    size_t at = kKeysAt + i * kKeyChangeSize;
    PutName(bytes, at, change.indexFile);
    bytes[at + 12] = change.inserted ? kInserted : kDeleted;
    size_t length = std::min(change.key.size(), kKeyWidth);
    bytes[at + 13] = static_cast<uint8_t>(length);
    Put32(bytes, at + 16, static_cast<uint32_t>(change.recordNumber));
    std::memcpy(&bytes[at + 20], change.key.data(), length);
  }
  Put32(bytes, 12, RecordCheck(std::span<const uint8_t>(bytes).subspan(kHeaderSize)));
  return bytes;
}

std::optional<SaveJournal> DecodeSaveJournal(std::span<const uint8_t> bytes) {
  if (bytes.size() < kKeysAt || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  if (Get32(bytes, 8) != bytes.size()) return std::nullopt;
  if (RecordCheck(bytes.subspan(kHeaderSize)) != Get32(bytes, 12)) return std::nullopt;
  uint32_t keyCount = Get32(bytes, kKeyCountAt);
  if (keyCount > kMaxSaveKeyChanges || bytes.size() != kKeysAt + keyCount * kKeyChangeSize) return std::nullopt;
  SaveJournal journal;
  journal.state = Get32(bytes, 4);
  if (journal.state != kSaveBegun && journal.state != kSaveFailed) return std::nullopt;
  journal.invoice = GetChange(bytes, kInvoiceChangeAt, kInvoiceRecordSize);
  if (Get32(bytes, kCustomerFlagAt) == 1) journal.customer = GetChange(bytes, kCustomerChangeAt, kCustomerRecordSize);
  for (uint32_t i = 0; i < keyCount; ++i) {
    size_t at = kKeysAt + i * kKeyChangeSize;
    KeyChange change;
    change.indexFile = GetName(bytes, at);
    if (bytes[at + 12] != kInserted && bytes[at + 12] != kDeleted) return std::nullopt;
    change.inserted = bytes[at + 12] == kInserted;
    size_t length = bytes[at + 13];
    if (length == 0 || length > kKeyWidth) return std::nullopt;
    change.recordNumber = static_cast<int32_t>(Get32(bytes, at + 16));
    change.key.assign(reinterpret_cast<const char*>(&bytes[at + 20]), length);
    journal.keys.push_back(std::move(change));
  }
  return journal;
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

std::vector<SaveJournal> DecodeSaveJournalEntries(std::span<const uint8_t> bytes) {
  std::vector<SaveJournal> entries;
  size_t at = 0;
  while (at + kHeaderSize <= bytes.size()) {
    const size_t length = Get32(bytes, at + 8);
    if (length > bytes.size() - at) break;
    std::optional<SaveJournal> entry = DecodeSaveJournal(bytes.subspan(at, length));
    if (!entry) break;
    entries.push_back(std::move(*entry));
    at += length;
  }
  return entries;
}

namespace {

// The journal of the running program: open from its first save to the checkpoint.
struct RunningJournal {
  int handle = -1;
  uint32_t length = 0;  // the bytes of its whole entries
  uint32_t lastAt = 0;  // where the last entry begins
  int entries = 0;
  bool lastDone = true;  // the save of the last entry made all its writes
};
RunningJournal running;

int WriteAt(uint32_t at, std::span<const uint8_t> bytes) {
  common::FileSeek(running.handle, static_cast<int32_t>(at + 1));
  uint32_t done = 0;
  int error = 0;
  common::BlockWrite(running.handle, bytes, done, error);
  return error == platform::kOk ? common::FileFlush(running.handle) : error;
}

// The invoice indexes and record files on the disk, then the journal gone. 0 or the DOS error.
int Checkpoint() {
  for (IndexFile* index : {&InvNameIndex, &InvNumbIndex, &AccRecIndex}) {
    if (index->isOpen && common::FileFlush(index->handle) != platform::kOk) return platform::kShortTransfer;
  }
  common::FileClose(running.handle);
  running = RunningJournal{};
  return common::FileDelete(kSaveJournalFile);
}

}  // namespace

int BeginSaveEntry(const SaveJournal& entry) {
  if (running.handle >= 0 && running.entries >= kCheckpointEntries && running.lastDone) {
    if (int error = Checkpoint()) return error;
  }
  if (running.handle < 0) {
    int error = common::FileCreateNew(kSaveJournalFile, running.handle);
    if (error != platform::kOk) {
      running = RunningJournal{};
      return error;
    }
  }
  std::vector<uint8_t> bytes = EncodeSaveJournal(entry);
  int error = WriteAt(running.length, bytes);
  if (error != platform::kOk) {
    // Back to the whole entries before it, so that nothing follows a torn entry.
    common::FileSeek(running.handle, static_cast<int32_t>(running.length + 1));
    common::FileTruncate(running.handle);
    common::FileFlush(running.handle);
    return error;
  }
  running.lastAt = running.length;
  running.length += static_cast<uint32_t>(bytes.size());
  ++running.entries;
  running.lastDone = false;
  return platform::kOk;
}

void SaveEntryDone() { running.lastDone = true; }

void SaveEntryFailed() {
  if (running.handle < 0 || running.lastDone) return;
  std::vector<uint8_t> state(4);
  Put32(state, 0, kSaveFailed);
  WriteAt(running.lastAt + 4, state);
}

void CheckpointSaveJournal() {
  if (running.handle < 0) return;
  if (running.lastDone && Checkpoint() == platform::kOk) return;
  // A failed save, or a checkpoint that could not be made: the next start plays the journal.
  common::FileClose(running.handle);
  running = RunningJournal{};
}

void ResetSaveJournal() { running = RunningJournal{}; }

}  // namespace store
