// The save journal INVOICE.SVJ: what each change of the data files made by a program's run (an
// invoice saved, a customer or invoice changed: data_change.h) writes, so that a change cut short
// (a kill, a power cut, a failed write) is finished or undone at the next start and the files are
// as if it had fully happened or never begun.
//
// The journal is a run of entries, one for each change since the last checkpoint. A change first
// works out everything it writes in memory: the records, and the nodes and header of each index
// its keys change (btree_index.h, IndexBeginChange). It appends its entry, which holds all of
// those bytes as they are before and after the change, and forces the journal to disk: that one
// flush is the change's only wait for the disk, and from then on the change is made. Then it
// writes the records and the index nodes, unflushed. The record files and indexes are forced to
// disk only at a checkpoint, which then empties the journal (and deletes it when the data files
// close): before a change once the journal holds kCheckpointEntries entries or kCheckpointBytes
// bytes, and when the program closes the data files. So after a power cut the files may lack any
// write made since the last checkpoint, or hold any 512-byte piece of one of them and not the
// rest, and the journal holds every one of those writes.
//
// Opening the data files (save_recovery.h) plays a journal left behind: the after bytes of every
// entry are written again, in order, into the files (whatever of them the files hold already is
// written over with the same bytes), so every change whose entry reached the disk is there whole.
// An entry that a failed write marked for its undo (the read/write error screen) is the last: the
// entries before it are written again, then its before bytes are put back and the files it made
// longer cut back to their old length. The files are forced to disk and the journal deleted. An
// entry cut short while it was written ends the journal: its change had not begun to write.
//
// The file goes on past its last entry in zero bytes: when an entry does not fit the file's
// length, the file grows by 256 KB of zeros written and forced with that entry, and the entries
// after it overwrite those zeros in place, whose flush need not wait for a new length to reach the
// disk. Zeros where an entry would begin end the journal as an entry cut short does.
//
// Entry, little-endian:
//      0    4  "SVJ2": a journal entry of this layout
//      4  u32  state: 1 = the change was begun, 3 = the change failed (undo it)
//      8  u32  length of the entry in bytes
//     12  u32  check sum of the entry's bytes from offset 16 to its end: FNV-1a over 64-bit
//              little-endian words (the last bytes one by one), the 64 bits folded to 32 by
//              xor of their halves
//     16  u32  number of record changes r (0 to 3; a change of keys alone has none)
//     20  u32  number of key changes k (at most 8)
//     24  u32  number of index images x (at most 5, one for each index the change writes)
//     28  u32  0
//     32       r record changes (24 + 2 x L bytes each), in the order the change writes them
//              k key changes (56 bytes each), in the order the change makes them
//              x index images
//
// Record change (record length L: 804 for INVOICE.REC, 268 for CUSTOMER.REC):
//      0   12  the record file's DOS name, padded with blanks ("INVOICE.REC ")
//     12  i32  record number R that the change writes
//     16  u32  the file's length before the change
//     20  u32  check (FNV-1a) of record 1 before the change, the header record (0 for a file
//              shorter than one record)
//     24    L  the file's bytes at record R before the change (those at or past the old length:
//              zero)
//   24+L    L  record R as the change writes it
//
// Key change (what the index images do, for the check's report and the older layout's play):
//      0   12  the index file's DOS name, padded with blanks ("INVNUMB.NDX ")
//     12   u8  1 = the change inserts the key (it was not there), 2 = the change deletes it
//     13   u8  key length (34 or 4)
//     14  u16  0
//     16  i32  the record number the key carries
//     20   34  the key, zero bytes after the key length
//     54    2  0
//
// Index image (node size S: 1,690 bytes for the 34-byte keys, 490 for the 4-byte keys):
//      0   12  the index file's DOS name, padded with blanks ("INVNAME.NDX ")
//     12  u32  the file's length before the change
//     16   16  the index header before the change
//     32   16  the index header after it
//     48  u32  number of nodes n
//     52  n x  (u32 position, S bytes of the node before the change, S bytes after it): each node
//              the change writes, in the order it writes them; a node at or past the old length
//              has zero bytes before
//
// The journal names the files it belongs to and carries the check of their identity: before it
// writes anything it checks that each record file still has the header record it had and is no
// shorter than at the first entry that names it, and that each index file is one of that key
// length and order, no shorter than at its first entry; a journal that fails that (a backup copy
// put in place since, another data directory) is never played, and is dropped. An index file that
// is gone (the read/write error screen deletes them) is left to be built again from the record
// files.
//
// The older layout "SVJ1", which programs before this one left (one invoice record, at most one
// customer record, the keys as key changes only), is still played as those programs did: every
// entry but the last keeps its keys, made again where an index lacks them; the last is finished
// when its record writes are all on file and its keys can all be made, and undone otherwise.
//      0    4  "SVJ1"
//      4  u32  state: 1 = the save was begun, 3 = the save failed (undo it)
//      8  u32  length of the entry in bytes
//     12  u32  check sum (FNV-1a) of the entry's bytes from offset 16 to its end
//     16       the invoice record change (record change, 1,632 bytes)
//   1648  u32  1: the customer record change follows; 0: the save leaves every customer alone
//   1652       the customer record change (record change, 560 bytes; zero bytes when none)
//   2212  u32  number of key changes n (at most 8)
//   2216       n key changes of 56 bytes each, in the order the save makes them
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "store/index/btree_index.h"

namespace store {

inline constexpr const char* kSaveJournalFile = "INVOICE.SVJ";

constexpr uint32_t kSaveBegun = 1;
constexpr uint32_t kSaveFailed = 3;
constexpr size_t kMaxSaveKeyChanges = 8;
constexpr size_t kMaxChangeRecords = 3;
// The entries (or bytes) after which the next change first makes a checkpoint. A checkpoint forces
// every data file the entries since the last one wrote (up to seven files), so it comes seldom: a
// re-bill's entry is some 13 KB, and the bytes bound comes first, after some 640 re-bills.
// They bound what a start after a power cut plays: at most kCheckpointEntries entries and
// kCheckpointBytes bytes and one entry more (an entry is at most a few hundred KB), read in one
// piece and written again in a few tenths of a second.
constexpr int kCheckpointEntries = 1024;
constexpr uint32_t kCheckpointBytes = uint32_t{8} << 20;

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

// An entry of the current layout: one change of the data files.
struct ChangeEntry {
  uint32_t state = kSaveBegun;
  std::vector<RecordChange> records;
  std::vector<KeyChange> keys;
  std::vector<IndexImage> indexes;
  friend bool operator==(const ChangeEntry&, const ChangeEntry&) = default;
};

// An entry of the older layout: one invoice save.
struct SaveJournal {
  uint32_t state = kSaveBegun;
  RecordChange invoice;
  std::optional<RecordChange> customer;
  std::vector<KeyChange> keys;
  friend bool operator==(const SaveJournal&, const SaveJournal&) = default;
};

// The record length of a record file by its name (kInvoiceFile, kCustomerFile); 0 for another.
size_t RecordLengthOfFile(const std::string& file);
// The node size of an index file of the suite, by its name; 0 for any other name.
size_t NodeSizeOfIndex(const std::string& file);

// FNV-1a of the bytes: the journal's check sum and the check of a header record.
uint32_t RecordCheck(std::span<const uint8_t> bytes);

std::vector<uint8_t> EncodeChangeEntry(const ChangeEntry& entry);
// The check sum of an entry of this layout over its bytes from offset 16 on.
uint32_t ChangeEntryCheck(std::span<const uint8_t> bytes);
// Nothing when the bytes are not a whole entry of this layout (cut short, damaged, foreign).
std::optional<ChangeEntry> DecodeChangeEntry(std::span<const uint8_t> bytes);
// The same for the older layout.
std::vector<uint8_t> EncodeSaveJournal(const SaveJournal& journal);
std::optional<SaveJournal> DecodeSaveJournal(std::span<const uint8_t> bytes);

// The entries of a journal file's bytes, up to the first that is not whole: of the layout of the
// first entry (the older entries fill older, the current ones changes).
struct JournalEntries {
  std::vector<SaveJournal> older;
  std::vector<ChangeEntry> changes;
  bool empty() const { return older.empty() && changes.empty(); }
};
JournalEntries DecodeJournalEntries(std::span<const uint8_t> bytes);
// The older entries of a journal file's bytes (none when it is of the current layout).
std::vector<SaveJournal> DecodeSaveJournalEntries(std::span<const uint8_t> bytes);

// The record change of record number in the record file: its length, the check of its header
// record and its bytes at that record's place now, with after as the new bytes. 0, or the DOS
// error of reading the file.
int CaptureRecordChange(const char* file, int32_t recordNumber, std::span<const uint8_t> after, RecordChange& change);

// ---- The journal of the running program's saves ----------------------------------------------
// The program's data files (record_files.h) must be open while these run.

// Appends the entry of a change that is about to begin and forces it to disk; the journal is made
// (only where none is there, its directory entry forced to disk) at the first change, and a
// checkpoint comes first when it is full. 0, or the DOS error: the journal is then as it was, and
// the change must not write.
int BeginChangeEntry(const ChangeEntry& entry);
// The same with an entry of the older layout, which the suite's own saves no longer write (kept
// for the tests of the older layout's play).
int BeginSaveEntry(const SaveJournal& entry);
// The change of the last entry has made all its writes.
void SaveEntryDone();
// The change of the last entry failed: the entry is marked for the undo and forced to disk, as far
// as the disk lets.
void SaveEntryFailed();
// Forces the data files that the journal's entries write to disk and deletes the journal (its
// directory entry forced to disk), when the last change completed; after a failed change the journal is left for
// the next start. Call before the data files close.
void CheckpointSaveJournal();
// Deletes the journal file and forces its directory entry to disk: 0 or the DOS error.
int DeleteSaveJournalFile();
// Forgets the running program's journal (its file is closed with the program's files): at the
// start of a program, once a journal left behind has been played.
void ResetSaveJournal();

}  // namespace store
