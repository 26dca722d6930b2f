// The save journal INVOICE.SVJ: what one invoice save is about to change in the data files, so
// that a save cut short (a kill, a power cut, a failed write) is undone at the next start and the
// files are as if it had never begun.
//
// A save writes the journal whole and forces it to disk before its first data write; it then
// writes the data files (the invoice record, the index keys, the customer record), forces them to
// disk, marks the journal complete, forces that to disk and deletes it. Opening the data files
// (save_recovery.h) undoes a save whose journal is not marked complete; a complete one is only
// deleted. A journal cut short while it was written (its check sum does not match) was written
// before any data write, so there is nothing to undo.
//
// Layout, little-endian:
//      0    4  "SVJ1": a save journal of this layout
//      4  u32  state: 1 = the save is under way (undo it), 2 = the save is complete and on disk
//      8  u32  length of the journal in bytes (the whole file)
//     12  u32  check sum (FNV-1a) of the bytes from offset 16 to the end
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

constexpr uint32_t kSaveUnderWay = 1;
constexpr uint32_t kSaveComplete = 2;
constexpr size_t kMaxSaveKeyChanges = 8;

// One record of a record file as the save changes it.
struct RecordChange {
  std::string file;            // "INVOICE.REC", "CUSTOMER.REC"
  int32_t recordNumber = 0;
  uint32_t lengthBefore = 0;
  uint32_t headerCheck = 0;    // RecordCheck of record 1 before the save
  std::vector<uint8_t> before; // the record length; zero bytes from the old length on
  std::vector<uint8_t> after;
  friend bool operator==(const RecordChange&, const RecordChange&) = default;
};

// One key the save inserts into or deletes from an index.
struct KeyChange {
  std::string indexFile;  // "INVNAME.NDX", "INVNUMB.NDX", "ACCREC.NDX"
  bool inserted = true;   // false: deleted
  int32_t recordNumber = 0;
  std::string key;        // the key length
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

struct SaveJournal {
  uint32_t state = kSaveUnderWay;
  RecordChange invoice;
  std::optional<RecordChange> customer;
  std::vector<KeyChange> keys;
  friend bool operator==(const SaveJournal&, const SaveJournal&) = default;
};

// FNV-1a of the bytes: the journal's check sum and the check of a header record.
uint32_t RecordCheck(std::span<const uint8_t> bytes);

std::vector<uint8_t> EncodeSaveJournal(const SaveJournal& journal);
// Nothing when the bytes are not a whole journal of this layout (cut short, damaged, foreign).
std::optional<SaveJournal> DecodeSaveJournal(std::span<const uint8_t> bytes);

// The record change of record number in the record file: its length, the check of its header
// record and its bytes at that record's place now, with after as the new bytes. 0, or the DOS
// error of reading the file.
int CaptureRecordChange(const char* file, int32_t recordNumber, std::span<const uint8_t> after, RecordChange& change);

// Creates the journal (only when none is there), writes it with the state "under way" and forces
// it to disk; the handle stays open for MarkSaveComplete. 0, or the DOS error (the journal is then
// gone again, and nothing may be written).
int BeginSaveJournal(const SaveJournal& journal, int& handle);
// Marks the journal complete and forces that to disk, then closes and deletes it. Call once every
// data write of the save is on disk. 0, or the DOS error (the journal is then left as it was, and
// the next start undoes the save).
int CompleteSaveJournal(int handle);

}  // namespace store
