// The save journal INVOICE.SVJ: what each invoice save of a program's run changes in the data
// files, so that a save cut short (a kill, a power cut, a failed write) is finished or undone at
// the next start and the files are as if it had fully happened or never begun.
//
// The journal is a run of entries, one for each save since the last checkpoint. A save appends its
// entry and forces it to disk before its first data write; the record writes that follow are each
// forced to disk (the invoice record, then, after the index keys, the customer record). The index
// files are forced to disk only at a checkpoint, which then deletes the journal: when the program
// closes the data files, and before a save once the journal holds kCheckpointEntries entries. So
// the journal always holds, for every save whose index writes may not be on the disk yet, what
// those writes were.
//
// Opening the data files (save_recovery.h) plays a journal that was left behind: every entry but
// the last is of a save that completed (a save begins only once the one before it has), and its
// key changes are made again where an index lacks them. The last entry is finished the same way
// when its record writes are all on file and its key changes can all be made, and undone
// otherwise, or when the save marked it failed (the read/write error screen). An entry cut short
// while it was written ends the journal: its save had not begun to write.
//
// Entry, little-endian:
//      0    4  "SVJ1": a save journal entry of this layout
//      4  u32  state: 1 = the save was begun, 3 = the save failed (undo it)
//      8  u32  length of the entry in bytes
//     12  u32  check sum (FNV-1a) of the entry's bytes from offset 16 to its end
//     16       the invoice record change (record change, 1,632 bytes)
//   1648  u32  1: the customer record change follows; 0: the save leaves every customer alone
//   1652       the customer record change (record change, 560 bytes; zero bytes when none)
//   2212  u32  number of key changes n (at most 8)
//   2216       n key changes of 56 bytes each, in the order the save makes them
//
// Record change (record length L: 804 for INVOICE.REC, 268 for CUSTOMER.REC):
//      0   12  the record file's DOS name, padded with blanks ("INVOICE.REC ")
//     12  i32  record number R that the save writes
//     16  u32  the file's length before the save
//     20  u32  check (FNV-1a) of record 1 before the save, the header record (0 for a file
//              shorter than one record)
//     24    L  the file's bytes at record R before the save (those at or past the old length:
//              zero)
//   24+L    L  record R as the save writes it
//
// Key change:
//      0   12  the index file's DOS name, padded with blanks ("INVNUMB.NDX ")
//     12   u8  1 = the save inserts the key (it was not there), 2 = the save deletes it
//     13   u8  key length (34 or 4)
//     14  u16  0
//     16  i32  the record number the key carries
//     20   34  the key, zero bytes after the key length
//     54    2  0
//
// The journal names the files it belongs to and carries the check of their identity: before it
// undoes anything it checks that each record file still holds, at the place of the changed record,
// only the bytes from before or after the save, that its length is one the save could have left,
// and that its header record is the one it was; a file that fails that (a backup copy put in place
// since, another data directory) is never written, and the journal is dropped. Key changes are
// undone only where they took effect: an inserted key is removed only while it carries the saved
// record's number, a deleted key is put back only while it is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace store {

inline constexpr const char* kSaveJournalFile = "INVOICE.SVJ";

constexpr uint32_t kSaveBegun = 1;
constexpr uint32_t kSaveFailed = 3;
constexpr size_t kMaxSaveKeyChanges = 8;
// The entries after which the next save first makes a checkpoint.
constexpr int kCheckpointEntries = 32;

// One record of a record file as the save changes it.
struct RecordChange {
  std::string file;  // "INVOICE.REC", "CUSTOMER.REC"
  int32_t recordNumber = 0;
  uint32_t lengthBefore = 0;
  uint32_t headerCheck = 0;     // RecordCheck of record 1 before the save
  std::vector<uint8_t> before;  // the record length; zero bytes from the old length on
  std::vector<uint8_t> after;
  friend bool operator==(const RecordChange&, const RecordChange&) = default;
};

// One key the save inserts into or deletes from an index.
struct KeyChange {
  std::string indexFile;  // "INVNAME.NDX", "INVNUMB.NDX", "ACCREC.NDX"
  bool inserted = true;   // false: deleted
  int32_t recordNumber = 0;
  std::string key;  // the key length
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

struct SaveJournal {
  uint32_t state = kSaveBegun;
  RecordChange invoice;
  std::optional<RecordChange> customer;
  std::vector<KeyChange> keys;
  friend bool operator==(const SaveJournal&, const SaveJournal&) = default;
};

// FNV-1a of the bytes: the journal's check sum and the check of a header record.
uint32_t RecordCheck(std::span<const uint8_t> bytes);

std::vector<uint8_t> EncodeSaveJournal(const SaveJournal& journal);
// Nothing when the bytes are not a whole entry of this layout (cut short, damaged, foreign).
std::optional<SaveJournal> DecodeSaveJournal(std::span<const uint8_t> bytes);
// The entries of a journal file's bytes, up to the first that is not whole.
std::vector<SaveJournal> DecodeSaveJournalEntries(std::span<const uint8_t> bytes);

// The record change of record number in the record file: its length, the check of its header
// record and its bytes at that record's place now, with after as the new bytes. 0, or the DOS
// error of reading the file.
int CaptureRecordChange(const char* file, int32_t recordNumber, std::span<const uint8_t> after, RecordChange& change);

// ---- The journal of the running program's saves ----------------------------------------------
// The program's data files (record_files.h) must be open while these run.

// Appends the entry of a save that is about to begin and forces it to disk; the journal is made
// (only where none is there) at the first save, and a checkpoint comes first when it is full. 0, or
// the DOS error: the journal is then as it was, and the save must not write.
int BeginSaveEntry(const SaveJournal& entry);
// The save of the last entry has made all its writes.
void SaveEntryDone();
// The save of the last entry failed: the entry is marked for the undo, as far as the disk lets.
void SaveEntryFailed();
// Forces the three invoice indexes to disk and deletes the journal, when the last save completed;
// after a failed save the journal is left for the next start. Call before the data files close.
void CheckpointSaveJournal();
// Forgets the running program's journal (its file is closed with the program's files): at the
// start of a program, once a journal left behind has been played.
void ResetSaveJournal();

}  // namespace store
