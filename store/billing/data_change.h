// One change of the data files, whole or not at all: the record writes and index key changes of
// one user action (an invoice saved, edited, paid or erased; a customer added, edited or erased).
//
// A change is journalled in the save journal (save_journal.h) before its first data write, so that
// a change cut short (a kill, a power cut, a failed write) is finished or undone at the next start
// of any program of the suite, and the files are as if it had fully happened or never begun.
//
// Its key changes are made first, in memory only (btree_index.h, IndexBeginChange), so that every
// key is checked and every index node the change writes is known before anything is written. Then
// its journal entry, with the records and those nodes before and after, is forced to disk: the one
// wait for the disk of the change. Then the records are written, the first one, the indexes in the
// order of their first key change, the other records, none of them flushed: the checkpoint forces
// them to disk later, and until then the journal holds them.
//
// The data files (record_files.h) must be open, and a program that makes changes calls
// store::CheckpointSaveJournal() (save_journal.h) before store::CloseDataFiles(), so that the
// checkpoint forces the files to disk and deletes the journal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/billing/save_journal.h"

namespace store {

// One record as the change writes it: record number recordNumber of the record file
// (kInvoiceFile or kCustomerFile); the record count + 1 appends a record.
struct RecordWrite {
  std::string file;
  int32_t recordNumber = 0;
  std::vector<uint8_t> bytes;  // the whole record: 804 or 268 bytes
};

// Everything one change writes, in the order it is to be written. At most 3 record writes (none
// for a change of keys alone) and
// kMaxSaveKeyChanges key changes (KeyChange: an index file's name, insert or delete, the key and
// its record number).
struct DataChange {
  std::vector<RecordWrite> records;
  std::vector<KeyChange> keys;
};

// The names of a change's steps on the read/write error screen, after the caller's prefix
// ("(SaveData 2)"): one for each record write and each key change, in their orders. A step without
// one is "(Change n)", n counting the record writes and then the key changes from 1.
struct ChangeStages {
  std::vector<std::string> records;
  std::vector<std::string> keys;
};

// What became of a change.
struct ChangeResult {
  // 0: the change is done, and on disk as far as the journal's rule makes it last. Otherwise the
  // FileStatus of the failing step (a DOS error number, -1 for a short transfer, an index code).
  int status = 0;
  // True when the change failed after its first data write: its entry is marked for the undo at the
  // next start, and the caller shows the read/write error screen (which does not return).
  // False with a status: the change was refused before anything was written (the journal could not
  // be written, a key to insert is already there or a key to delete is missing), and the data files
  // are as they were.
  bool written = false;
  // The failing step, for the read/write error screen ("CUSTOMER(SaveData 2)"); the prefix and
  // "(Journal)" when the journal could not be written.
  std::string stage;
  // True when the refusal is the journal's (it cannot be made or written, or the disk is full).
  bool journalFailed = false;
  // True when a record file is at its largest (store/records/record_limits.h) and the change would
  // add a record past it: refused, so that no record is ever written over another.
  bool fileFull = false;
  // The record numbers the writes took, in their order (an append: the count + 1 it became).
  std::vector<int32_t> recordNumbers;
  bool ok() const { return status == 0; }
};

// Journals the change, then makes its writes. A key to insert must not be in its index yet and a
// key to delete must be there with the record number given; both are checked before anything is
// written.
ChangeResult ApplyDataChange(const DataChange& change, const std::string& stagePrefix, const ChangeStages& stages = {});

// For a caller that ends the program at a refused key as at a failed write (the invoice save at an
// invoice number that is taken: the read/write error screen): journals the change as one that
// failed, its records as they are and as it would have written them, nothing of it written, so
// that kvdata check and the next start tell of the save that was stopped there. 0 or the DOS error.
int JournalStoppedChange(const DataChange& change);

}  // namespace store
