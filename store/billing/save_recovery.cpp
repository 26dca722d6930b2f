#include "store/billing/save_recovery.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/console.h"
#include "platform/dos_errors.h"
#include "store/billing/save_journal.h"
#include "platform/platform.h"
#include "store/index/btree_index.h"
#include "store/index/index_journal.h"
#include "store/records/record_files.h"

namespace store {
namespace {

constexpr int32_t kLongestJournal = 64 << 20;
// A running program's journal never grows past the checkpoint's bound, one entry and the zeros it
// grows by, so a start always reads the whole of it.
static_assert(kCheckpointBytes <= static_cast<uint32_t>(kLongestJournal) / 2);

struct ReadJournal {
  bool present = false;
  int error = 0;                     // reading it failed
  std::vector<SaveJournal> entries;  // the whole entries of the older layout
  std::vector<ChangeEntry> changes;  // the whole entries of this layout; neither: cut short while written
};

ReadJournal ReadSaveJournal() {
  ReadJournal read;
  int handle = -1;
  read.error = common::FileOpen(kSaveJournalFile, platform::Access::kRead, handle);
  if (read.error == platform::kFileNotFound) {
    read.error = 0;
    return read;
  }
  read.present = true;
  if (read.error != platform::kOk) return read;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::clamp(common::FileSize(handle), 0, kLongestJournal)));
  uint32_t done = 0;
  common::BlockRead(handle, bytes, done, read.error);
  common::FileClose(handle);
  if (read.error == platform::kShortTransfer) read.error = 0;  // a journal cut short
  if (read.error != platform::kOk) return read;
  bytes.resize(done);
  JournalEntries entries = DecodeJournalEntries(bytes);
  read.entries = std::move(entries.older);
  read.changes = std::move(entries.changes);
  return read;
}

int KeyLengthOf(const std::string& index) {
  if (index == kInvNameFile || index == kAccRecFile) return kNameKeyLength;
  if (index == kInvNumbFile) return kNumberKeyLength;
  return 0;
}

// The journal names only the invoice save's own files, each with its own record or key length.
bool NamesItsFiles(const SaveJournal& journal) {
  if (journal.invoice.file != kInvoiceFile) return false;
  if (journal.customer && journal.customer->file != kCustomerFile) return false;
  return std::all_of(journal.keys.begin(), journal.keys.end(), [](const KeyChange& change) {
    return KeyLengthOf(change.indexFile) == static_cast<int>(change.key.size());
  });
}

// Set when a read of a data file failed (not when it came short at the end of the file): a journal
// is then neither judged one of other files nor played, and stays for a start that can read them.
bool readFailed = false;

bool ReadAt(int handle, uint64_t at, std::span<uint8_t> bytes) {
  if (bytes.empty()) return true;
  if (at + bytes.size() > UINT32_MAX) return false;
  uint32_t done = 0;
  if (platform::Current().FileReadAt(handle, static_cast<uint32_t>(at), bytes, done) != platform::kOk) {
    readFailed = true;
    return false;
  }
  return done == bytes.size();
}

// The decision, unless a read failed on the way: then the journal stays (kBroken).
template <class Decision>
auto UnlessAReadFailed(std::string& failure, Decision decide) {
  readFailed = false;
  auto decision = decide();
  if (readFailed) {
    failure = "the data files cannot be read";
    decision = decltype(decision)::kBroken;
  }
  return decision;
}

// Writes the bytes at that place: 0 or the DOS error (-1 for a short write). A place the platform
// cannot reach is never written elsewhere instead.
int WriteBytesAt(int handle, uint64_t at, std::span<const uint8_t> bytes) {
  if (bytes.empty()) return platform::kOk;
  if (at + bytes.size() > UINT32_MAX) return platform::kShortTransfer;
  uint32_t done = 0;
  int error = platform::Current().FileWriteAt(handle, static_cast<uint32_t>(at), bytes, done);
  return error == platform::kOk && done != bytes.size() ? platform::kShortTransfer : error;
}

// Cuts the file back to length when it is longer: 0 or the DOS error.
int CutBackTo(int handle, uint32_t length) {
  platform::Platform& host = platform::Current();
  uint32_t now = 0;
  if (int error = host.FileLength(handle, now); error != platform::kOk) return error;
  if (now <= length) return platform::kOk;
  if (int error = host.FileSeek(handle, length); error != platform::kOk) return error;
  return host.FileTruncate(handle);
}

// True when the open record file is the one the change was made on: a length the save could have
// left, the same header record, and at the record's place only bytes from before or after it.
bool FileBelongs(int handle, const RecordChange& change) {
  const size_t length = RecordLengthOfFile(change.file);
  if (change.recordNumber < 1 || change.before.size() != length) return false;
  const uint64_t at = static_cast<uint64_t>(change.recordNumber - 1) * length;
  const uint64_t now = static_cast<uint32_t>(std::max(common::FileSize(handle), 0));
  const uint64_t before = change.lengthBefore;
  if (now < before || now > std::max<uint64_t>(before, at + length)) return false;
  // A save takes a record inside the file or the one after its last (as the record count rounds).
  if (static_cast<uint64_t>(change.recordNumber) > (before + length / 2) / length + 1) return false;
  if (before >= length && at >= length) {
    std::vector<uint8_t> header(length);
    if (!ReadAt(handle, 0, header) || RecordCheck(header) != change.headerCheck) return false;
  }
  if (at >= now) return true;
  std::vector<uint8_t> place(static_cast<size_t>(std::min<uint64_t>(length, now - at)));
  if (!ReadAt(handle, at, place)) return false;
  for (size_t i = 0; i < place.size(); ++i) {
    bool wasThere = at + i < before;
    bool fits = place[i] == change.after[i] || (wasThere ? place[i] == change.before[i] : place[i] == 0);
    if (!fits) return false;
  }
  return true;
}

// Puts the record's old bytes back and cuts off what the save appended; flushed.
int UndoRecordChange(int handle, const RecordChange& change) {
  const size_t length = RecordLengthOfFile(change.file);
  const uint64_t at = static_cast<uint64_t>(change.recordNumber - 1) * length;
  if (at < change.lengthBefore) {
    size_t inside = static_cast<size_t>(std::min<uint64_t>(length, change.lengthBefore - at));
    if (int error = WriteBytesAt(handle, at, std::span<const uint8_t>(change.before).first(inside))) return error;
  }
  if (int error = CutBackTo(handle, change.lengthBefore)) return error;
  return common::FileFlush(handle);
}

struct OpenRecordFile {
  int handle = -1;
  OpenRecordFile() = default;
  OpenRecordFile(const OpenRecordFile&) = delete;
  OpenRecordFile& operator=(const OpenRecordFile&) = delete;
  ~OpenRecordFile() {
    if (handle >= 0) common::FileClose(handle);
  }
};

// True when the open record file holds the change's new record in full.
bool HoldsAfter(int handle, const RecordChange& change) {
  const size_t length = RecordLengthOfFile(change.file);
  if (change.recordNumber < 1 || change.after.size() != length) return false;
  std::vector<uint8_t> place(length);
  return ReadAt(handle, static_cast<uint64_t>(change.recordNumber - 1) * length, place) && place == change.after;
}

enum class KeyAfter { kThere, kMade, kCannot, kBroken, kAfterItsJournal };

// How FinishKeyChange goes about the key.
enum class KeyStep {
  kApply,       // makes the change
  kTell,        // tells whether it can be made (the open puts back an index's undo journal first)
  kOnlyReport,  // the same, for kvdata check, which changes nothing: an index with an undo
                // journal beside it is not opened, since the open would put the journal back
};

// Brings the key to the state the save leaves it in: an inserted key there with the record's
// number, a deleted one gone. An index that is gone is built again from the record files
// afterwards.
KeyAfter FinishKeyChange(const KeyChange& change, KeyStep step, std::string& failure) {
  if (!common::FileExists(change.indexFile)) return KeyAfter::kThere;
  if (step == KeyStep::kOnlyReport &&
      IndexJournalState(change.indexFile, KeyLengthOf(change.indexFile), kIndexOrder) != JournalState::kNone) {
    failure = change.indexFile;
    return KeyAfter::kAfterItsJournal;
  }
  const bool apply = step == KeyStep::kApply;
  IndexFile index;
  int code = IndexOpen(index, change.indexFile, KeyLengthOf(change.indexFile), kIndexOrder, kIndexPathDepth);
  KeyAfter result = KeyAfter::kBroken;
  if (code == kIndexOk) {
    int32_t record = 0;
    code = IndexFind(index, change.key, record);
    const bool there = code == kIndexOk;
    if (code > kKeyNotFound) {
      result = KeyAfter::kBroken;
    } else if (there && record != change.recordNumber) {
      result = KeyAfter::kCannot;
    } else if (there != change.inserted) {
      result = KeyAfter::kMade;
      if (apply) {
        code = change.inserted ? IndexInsert(index, change.key, change.recordNumber)
                               : IndexDelete(index, change.key, record);
        if (code == kIndexOk && common::FileFlush(index.handle) != platform::kOk) code = kGeneralIoError;
        if (code != kIndexOk) result = KeyAfter::kBroken;
      }
    } else {
      result = KeyAfter::kThere;
    }
    IndexClose(index);
  }
  if (result == KeyAfter::kBroken) {
    failure = change.indexFile + " cannot be mended (index result " + std::to_string(code) + ")";
  }
  return result;
}

// The key change undone where it took effect: the opposite change brought about, so that an
// inserted key is removed only while it carries the saved record's number, and a deleted key is
// put back only while it is missing. False when the index could not be read or written.
bool UndoKeyChange(const KeyChange& change, std::string& failure) {
  KeyChange back = change;
  back.inserted = !change.inserted;
  return FinishKeyChange(back, KeyStep::kApply, failure) != KeyAfter::kBroken;
}

// What the next start does with a journal: finish its last save, undo it, or drop the journal as
// one of other files.
// kvdata check only: what becomes of the last save waits on an index's undo journal (failure names
// the index).
enum class LastSave { kFinish, kUndo, kForeign, kBroken, kAfterIndexJournal };

// Opens a record file the journal names; nothing when it is open. A file that is not there makes
// the journal one of files replaced since; one that is there but cannot be opened (not to be
// written, not a file) leaves the journal for a start that can open it, since the save it holds may
// still need its undo.
std::optional<LastSave> NotOpened(const char* file, int access, int& handle, std::string& failure) {
  const int error = common::FileOpen(file, access, 0, handle);
  if (error == platform::kOk) return std::nullopt;
  if (error == platform::kFileNotFound) return LastSave::kForeign;
  failure = std::string(file) + " cannot be opened (" + common::DosErrorText(file, error) + ")";
  return LastSave::kBroken;
}

LastSave DecideOnce(const std::vector<SaveJournal>& entries, int access, OpenRecordFile& invoices,
                    OpenRecordFile& customers, std::string& failure) {
  for (const SaveJournal& entry : entries) {
    if (!NamesItsFiles(entry)) return LastSave::kForeign;
  }
  const SaveJournal& last = entries.back();
  if (auto refused = NotOpened(kInvoiceFile, access, invoices.handle, failure)) return *refused;
  if (last.customer) {
    if (auto refused = NotOpened(kCustomerFile, access, customers.handle, failure)) return *refused;
  }
  // The header record the first save saw is still the file's.
  const RecordChange& first = entries.front().invoice;
  if (first.lengthBefore >= kInvoiceRecordSize) {
    std::vector<uint8_t> header(kInvoiceRecordSize);
    if (!ReadAt(invoices.handle, 0, header) || RecordCheck(header) != first.headerCheck) return LastSave::kForeign;
  }
  bool finish = last.state != kSaveFailed && HoldsAfter(invoices.handle, last.invoice) &&
                (!last.customer || HoldsAfter(customers.handle, *last.customer));
  for (const KeyChange& change : last.keys) {
    if (!finish) break;
    KeyAfter after = FinishKeyChange(change, access == 0 ? KeyStep::kOnlyReport : KeyStep::kTell, failure);
    if (after == KeyAfter::kBroken) return LastSave::kBroken;
    if (after == KeyAfter::kAfterItsJournal) return LastSave::kAfterIndexJournal;
    finish = after != KeyAfter::kCannot;
  }
  if (finish) return LastSave::kFinish;
  if (!FileBelongs(invoices.handle, last.invoice)) return LastSave::kForeign;
  if (last.customer && !FileBelongs(customers.handle, *last.customer)) return LastSave::kForeign;
  return LastSave::kUndo;
}

LastSave Decide(const std::vector<SaveJournal>& entries, int access, OpenRecordFile& invoices,
                OpenRecordFile& customers, std::string& failure) {
  return UnlessAReadFailed(failure, [&] { return DecideOnce(entries, access, invoices, customers, failure); });
}

SaveRecoveryResult Failed(std::string failure) {
  SaveRecoveryResult result;
  result.outcome = SaveRecoveryOutcome::kFailed;
  result.failure = std::move(failure);
  return result;
}

SaveRecoveryResult JournalNotDeleted(int error) {
  return Failed(std::string(kSaveJournalFile) + " cannot be deleted (error " + std::to_string(error) + ")");
}

// ---- Journals of this layout: every change written again, the last one undone when it failed ---

// The files a journal of this layout names, open while it is judged and played.
struct ChangeFiles {
  struct Open {
    std::string name;
    int handle = -1;  // -1: an index file that is gone
  };
  std::vector<Open> files;
  ChangeFiles() = default;
  ChangeFiles(const ChangeFiles&) = delete;
  ChangeFiles& operator=(const ChangeFiles&) = delete;
  ~ChangeFiles() {
    for (const Open& open : files) {
      if (open.handle >= 0) common::FileClose(open.handle);
    }
  }
  // The handle of a file named; -1 when it is gone.
  int HandleOf(const std::string& name) const {
    for (const Open& open : files) {
      if (open.name == name) return open.handle;
    }
    return -1;
  }
  bool Has(const std::string& name) const {
    return std::any_of(files.begin(), files.end(), [&](const Open& open) { return open.name == name; });
  }
};

// The file's length; 0 when it cannot be had, which counts as a failed read (the journal stays
// rather than being judged one of shorter files and dropped).
uint32_t LengthOf(int handle) {
  uint32_t length = 0;
  if (platform::Current().FileLength(handle, length) == platform::kOk) return length;
  readFailed = true;
  return 0;
}

// Opens the files of the journal and judges whether they are the ones it was written on: each
// record file with its header record as at the first entry that names it (unless a change writes
// that record) and no shorter than then; each index file of its own key length and order, and no
// shorter. An index file that is gone is left to be built again.
LastSave JudgeChangesOnce(const std::vector<ChangeEntry>& entries, int access, ChangeFiles& files,
                          std::string& failure) {
  platform::Platform& host = platform::Current();
  for (const ChangeEntry& entry : entries) {
    for (const RecordChange& change : entry.records) {
      const size_t length = RecordLengthOfFile(change.file);
      if (length == 0 || change.recordNumber < 1 || change.before.size() != length || change.after.size() != length) {
        return LastSave::kForeign;
      }
    }
    // Each node at a node's place of its index.
    for (const IndexImage& image : entry.indexes) {
      const size_t nodeSize = NodeSizeOfIndex(image.fileName);
      for (const IndexImage::NodeImage& node : image.nodes) {
        if (nodeSize == 0 || node.position < kIndexHeaderSize || (node.position - kIndexHeaderSize) % nodeSize != 0 ||
            node.after.size() != nodeSize) {
          return LastSave::kForeign;
        }
      }
    }
  }
  for (const ChangeEntry& entry : entries) {
    for (const RecordChange& change : entry.records) {
      if (files.Has(change.file)) continue;
      files.files.push_back({change.file, -1});
      if (auto refused = NotOpened(change.file.c_str(), access, files.files.back().handle, failure)) {
        return *refused;
      }
      const int handle = files.files.back().handle;
      const size_t length = RecordLengthOfFile(change.file);
      if (LengthOf(handle) < change.lengthBefore) return LastSave::kForeign;
      const bool writesHeader = std::any_of(entries.begin(), entries.end(), [&](const ChangeEntry& e) {
        return std::any_of(e.records.begin(), e.records.end(),
                           [&](const RecordChange& c) { return c.file == change.file && c.recordNumber == 1; });
      });
      if (change.lengthBefore >= length && !writesHeader) {
        std::vector<uint8_t> header(length);
        if (!ReadAt(handle, 0, header) || RecordCheck(header) != change.headerCheck) return LastSave::kForeign;
      }
    }
    for (const IndexImage& image : entry.indexes) {
      if (files.Has(image.fileName)) continue;
      files.files.push_back({image.fileName, -1});
      int handle = -1;
      const int error = host.FileOpen(image.fileName, access == 0 ? platform::Access::kRead : platform::Access::kReadWrite,
                                      handle);
      if (error == platform::kFileNotFound) continue;
      if (error != platform::kOk) {
        failure = image.fileName + " cannot be opened (" + common::DosErrorText(image.fileName, error) + ")";
        return LastSave::kBroken;
      }
      files.files.back().handle = handle;
      std::vector<uint8_t> header(kIndexHeaderSize);
      if (LengthOf(handle) < image.lengthBefore || !ReadAt(handle, 0, header) ||
          !std::equal(header.begin() + 12, header.end(), image.headerBefore.begin() + 12)) {
        return LastSave::kForeign;
      }
    }
  }
  return entries.back().state == kSaveFailed ? LastSave::kUndo : LastSave::kFinish;
}

LastSave JudgeChanges(const std::vector<ChangeEntry>& entries, int access, ChangeFiles& files, std::string& failure) {
  return UnlessAReadFailed(failure, [&] { return JudgeChangesOnce(entries, access, files, failure); });
}

// Writes the change's bytes after it again.
int RedoChange(const ChangeEntry& entry, const ChangeFiles& files) {
  for (const RecordChange& change : entry.records) {
    const uint64_t at = static_cast<uint64_t>(change.recordNumber - 1) * change.after.size();
    if (int error = WriteBytesAt(files.HandleOf(change.file), at, change.after)) return error;
  }
  for (const IndexImage& image : entry.indexes) {
    const int handle = files.HandleOf(image.fileName);
    if (handle < 0) continue;
    for (const IndexImage::NodeImage& node : image.nodes) {
      if (int error = WriteBytesAt(handle, node.position, node.after)) return error;
    }
    if (int error = WriteBytesAt(handle, 0, image.headerAfter)) return error;
  }
  return platform::kOk;
}

// Puts the bytes from before the change back, the last written first, and cuts the files back.
int UndoChange(const ChangeEntry& entry, const ChangeFiles& files) {
  for (auto image = entry.indexes.rbegin(); image != entry.indexes.rend(); ++image) {
    const int handle = files.HandleOf(image->fileName);
    if (handle < 0) continue;
    for (const IndexImage::NodeImage& node : image->nodes) {
      if (!node.before.empty()) {
        if (int error = WriteBytesAt(handle, node.position, node.before)) return error;
      }
    }
    if (int error = WriteBytesAt(handle, 0, image->headerBefore)) return error;
    if (int error = CutBackTo(handle, image->lengthBefore)) return error;
  }
  for (auto change = entry.records.rbegin(); change != entry.records.rend(); ++change) {
    const int handle = files.HandleOf(change->file);
    const uint64_t at = static_cast<uint64_t>(change->recordNumber - 1) * change->before.size();
    if (at < change->lengthBefore) {
      const size_t inside = static_cast<size_t>(std::min<uint64_t>(change->before.size(), change->lengthBefore - at));
      if (int error = WriteBytesAt(handle, at, std::span<const uint8_t>(change->before).first(inside))) return error;
    }
    if (int error = CutBackTo(handle, change->lengthBefore)) return error;
  }
  return platform::kOk;
}

SaveRecoveryResult PlayChanges(const std::vector<ChangeEntry>& entries) {
  SaveRecoveryResult result;
  std::string failure;
  ChangeFiles files;
  const LastSave decision = JudgeChanges(entries, 2, files, failure);
  if (decision == LastSave::kBroken) return Failed(failure);
  if (decision == LastSave::kForeign) {
    if (int error = DeleteSaveJournalFile()) return JournalNotDeleted(error);
    result.outcome = SaveRecoveryOutcome::kForeign;
    return result;
  }
  const size_t redone = decision == LastSave::kFinish ? entries.size() : entries.size() - 1;
  int error = platform::kOk;
  for (size_t i = 0; i < redone && error == platform::kOk; ++i) error = RedoChange(entries[i], files);
  if (error == platform::kOk && decision == LastSave::kUndo) error = UndoChange(entries.back(), files);
  // Every file on the disk before the journal goes.
  for (const ChangeFiles::Open& open : files.files) {
    if (error == platform::kOk && open.handle >= 0) error = platform::Current().FileFlush(open.handle);
  }
  if (error != platform::kOk) return Failed("the data files cannot be written (error " + std::to_string(error) + ")");
  if ((error = DeleteSaveJournalFile()) != platform::kOk) return JournalNotDeleted(error);
  result.outcome = decision == LastSave::kFinish ? SaveRecoveryOutcome::kFinished : SaveRecoveryOutcome::kUndone;
  return result;
}

// "the save of invoice record 6", "the change of customer record 2".
std::string ChangeName(const ChangeEntry& entry) {
  if (entry.records.empty()) return "the change of keys of " + entry.keys.front().indexFile;
  const RecordChange& first = entry.records.front();
  if (first.file == kInvoiceFile) return "the save of invoice record " + std::to_string(first.recordNumber);
  return "the change of customer record " + std::to_string(first.recordNumber);
}

std::string LeftoverChanges(const std::vector<ChangeEntry>& entries, const std::string& name) {
  ChangeFiles files;
  std::string failure;
  const LastSave decision = JudgeChanges(entries, 0, files, failure);
  if (decision == LastSave::kForeign) {
    return name +
           "a save journal that does not belong to these data files (they have been replaced since); "
           "the next start of a program of the suite drops it";
  }
  const std::string changes =
      std::to_string(entries.size()) + (entries.size() == 1 ? " change" : " changes") + " of the data files";
  std::string what = "writes them again where the files lack them, which finishes " + ChangeName(entries.back());
  if (decision == LastSave::kUndo) what = "undoes " + ChangeName(entries.back()) + ", which was cut short";
  return name + "the journal of " + changes +
         " was left behind; the next start of a program of the suite (or any kvdata command but check) " + what +
         (decision == LastSave::kBroken ? " (" + failure + ")" : "");
}

}  // namespace

SaveRecoveryResult RecoverInterruptedSave() {
  ResetSaveJournal();
  SaveRecoveryResult result;
  ReadJournal read = ReadSaveJournal();
  if (!read.present) return result;
  if (read.error != 0) {
    return Failed(std::string(kSaveJournalFile) + " cannot be read (error " + std::to_string(read.error) + ")");
  }
  if (!read.changes.empty()) return PlayChanges(read.changes);
  if (read.entries.empty()) {
    // Cut short while it was written: no data write had begun.
    common::FileDelete(kSaveJournalFile);
    result.outcome = SaveRecoveryOutcome::kRemoved;
    return result;
  }
  const std::vector<SaveJournal>& entries = read.entries;
  std::string failure;
  LastSave decision = LastSave::kForeign;
  {
    OpenRecordFile invoices;
    OpenRecordFile customers;
    decision = Decide(entries, 2, invoices, customers, failure);
    if (decision == LastSave::kBroken) return Failed(failure);
    if (decision == LastSave::kForeign) {
      common::FileDelete(kSaveJournalFile);
      result.outcome = SaveRecoveryOutcome::kForeign;
      return result;
    }
    if (decision == LastSave::kUndo) {
      // The customer first: the save wrote it last.
      const SaveJournal& last = entries.back();
      int error = last.customer ? UndoRecordChange(customers.handle, *last.customer) : 0;
      if (error == 0) error = UndoRecordChange(invoices.handle, last.invoice);
      if (error != 0) return Failed("the record files cannot be written (error " + std::to_string(error) + ")");
    }
  }
  // The saves that completed keep their keys; their record writes are on the disk already.
  const size_t complete = decision == LastSave::kFinish ? entries.size() : entries.size() - 1;
  for (size_t i = 0; i < complete; ++i) {
    for (const KeyChange& change : entries[i].keys) {
      if (FinishKeyChange(change, KeyStep::kApply, failure) == KeyAfter::kBroken) return Failed(failure);
    }
  }
  if (decision == LastSave::kUndo) {
    const std::vector<KeyChange>& keys = entries.back().keys;
    for (auto change = keys.rbegin(); change != keys.rend(); ++change) {
      if (!UndoKeyChange(*change, failure)) return Failed(failure);
    }
  }
  common::FileDelete(kSaveJournalFile);
  result.outcome = decision == LastSave::kFinish ? SaveRecoveryOutcome::kFinished : SaveRecoveryOutcome::kUndone;
  return result;
}

std::string LeftoverSaveJournal() {
  ReadJournal read = ReadSaveJournal();
  const std::string name = std::string(kSaveJournalFile) + ": ";
  if (!read.present) return {};
  if (read.error != 0) return name + "a save journal that cannot be read (error " + std::to_string(read.error) + ")";
  if (!read.changes.empty()) return LeftoverChanges(read.changes, name);
  if (read.entries.empty()) {
    return name +
           "a save journal cut short while it was written, before any data file was changed; the next "
           "start of a program of the suite removes it";
  }
  OpenRecordFile invoices;
  OpenRecordFile customers;
  std::string failure;
  const LastSave decision = Decide(read.entries, 0, invoices, customers, failure);
  if (decision == LastSave::kForeign) {
    return name +
           "a save journal that does not belong to these data files (they have been replaced since); "
           "the next start of a program of the suite drops it";
  }
  const std::string saves =
      std::to_string(read.entries.size()) + " invoice save" + (read.entries.size() == 1 ? "" : "s");
  const std::string last = "invoice record " + std::to_string(read.entries.back().invoice.recordNumber);
  std::string what = "undoes the save of " + last + ", which was cut short";
  if (decision == LastSave::kFinish) what = "finishes the save of " + last;
  if (decision == LastSave::kAfterIndexJournal) {
    what = "puts back the undo journal of " + failure + " first, then finishes or undoes the save of " + last;
  }
  return name + "the journal of " + saves +
         " was left behind; the next start of a program of the suite (or any "
         "kvdata command but check) " +
         what + (decision == LastSave::kBroken ? " (" + failure + ")" : "");
}

}  // namespace store
