// The B-tree index files: CUSTNAME.NDX, CUSTNUMB.NDX, INVNAME.NDX, INVNUMB.NDX and ACCREC.NDX.
//
// Each file maps a fixed-length key (an opaque byte string, compared as unsigned bytes over its
// whole length) to a 32-bit record number. All integers are little-endian.
//
// Header, 16 bytes at offset 0:
//    0  u32  end position: where the next new node is placed (16 in an empty file)
//    4  u32  position of the root node; 0 = empty tree
//    8  u32  position of the first free node; 0 = none
//   12  u16  key length
//   14  u16  order m: a node holds at most 2m keys; every node but the root holds m or more
//
// Nodes follow back to back at 16, 16 + node size, ...; node size = 10 + 2m x (key length + 8)
// (1,690 bytes for 34-byte keys of order 20, 490 for 4-byte keys):
//    0  u32  the node's own position in the file
//    4  u32  leftmost child: the subtree of keys smaller than entry 0; 0 in a leaf.
//            In a free node: the next free node (0 ends the list)
//    8  u16  entries in use, 0 to 2m
//   10       2m entries of key length + 8 bytes; unused entries keep the bytes they last held
// Entry: key (key length bytes), record number (u32), child (u32: the subtree of keys between this
// key and the next entry's; 0 in a leaf).
//
// Entries of a node are in ascending order, no key occurs twice, all leaves are at one depth. The
// file never shrinks: freed nodes go on the free list and are taken again first.
//
// Every operation writes what it changed before it returns, so nothing needs flushing. Nodes are
// read through the platform's read-only mapping of the file (the host's file cache, shared by every
// program and none of this program's own memory), which shows each write at once; a file cut
// shorter underneath gives the result codes of a read that failed. Where the host maps no files,
// nodes read or written stay in memory instead (a few megabytes for each open index, the least
// recently used going first), so that a search reads from the file only the nodes it has not met
// yet, and a write that fails leaves none of them in memory. Either way every write goes to the
// file at once and in the same order. The data directory's lock keeps every other program from
// changing the file meanwhile. An insert or
// delete is whole or not at all, also when the program is stopped in the middle of it (killed,
// say, with a node written in part): it gathers its changes in memory, saves the file's bytes of
// every node it will overwrite and of the header in the undo journal beside the index file, writes
// its nodes and the header, and then marks the journal done. Opening the index after a program
// stopped in between puts the saved bytes back first. The index file itself is exactly the file
// the operations would write without the journal.
//
// Undo journal (the index file's name with the extension JNL; there only while the index is open
// for updates, or after an update was cut short), little-endian:
//    0  u32  1: the update below is to be put back; 0: nothing to do
//    4  u32  0x324C4E4A ("JNL2"), this layout (the older layout held its node count here)
//    8  u32  check sum (FNV-1a) of the bytes from offset 12 to the end of the last node
//   12  80   the index file's name as it was opened, in capitals, zero bytes after it
//   92  u32  the index file's length before the update
//   96  u32  number of saved nodes n (at most 64)
//  100  16   the index header before the update
//  116  16   the index header after the update
//  132  n x  (u32 position, node size bytes before the update, node size bytes after it): each
//            node of the file that the update overwrites
// A journal is tied to one file: it is put back only into the file it names, and only while that
// file is as the update can have left it: no shorter than before the update, no longer than after
// it, and every byte of the header and of each saved node either the byte before the update or the
// byte the update writes there. Any other journal is never put back: one that holds nothing or was
// cut short while it was written is deleted at the close; one whose file has been replaced or
// changed since, and one of the older layout (which names no file), stay until an update of the
// index writes over them, and `kvdata check` lists them; one that names another file (another
// extension, the same name before the dot) is left alone, and the index keeps no journal then.
// The journal is forced to disk before the first node is written, and marked done only once the
// nodes and header are forced to disk too, so that a power cut at any moment leaves the update
// whole or undone. A journal made new is made only where no file of its name is (never through a
// link or anything else planted there), with the rights of its index file, and its directory entry
// is forced to disk before the update goes on. When the journal cannot be made or written (a full
// disk, a link in its place) the update is refused with 6 and writes nothing.
// The inserts and deletes of a data change (IndexBeginChange below) keep no undo journal: the
// change's own journal holds their nodes.
//
// A new index built beside the one it replaces (IndexCreate) has no journal: it is put in place
// only when it is whole, so a build cut short leaves only the new file, which is thrown away. Such
// an index is filled either key by key (IndexInsert, the bytes the suite's own algorithms write) or
// from all its keys at once in key order (IndexBuild: each node written once, every node but the
// root between order and 2 x order keys, about four fifths full, and the free list empty, so that
// the inserts and deletes that follow work on it as on any other tree).
//
// No update writes a node that is not in the file or right after its end: a header whose end
// position lies beyond the end of the file (a damaged one) gives 4 instead of a file with a hole.
//
// A damaged file (a pointer that is not a node of the file, a count above 2m, a cycle, a node cut
// short, keys out of order) gives a result code, never a read outside a buffer or an endless walk.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/index/node_cache.h"

namespace store {

// Result codes of the index operations.
constexpr int kIndexOk = 0;
constexpr int kKeyNotFound = 1;          // no matching key; for IndexNext, no further key
constexpr int kDuplicateKey = 2;         // IndexInsert: the key is already present
constexpr int kCannotCreateIndex = 3;    // IndexOpen: the file could neither be opened nor created
constexpr int kIndexFileProblem = 4;     // header unreadable or not this index's; a search read failed;
                                         // an update would write a node outside the file
constexpr int kIndexWriteError = 5;      // IndexOpen: the header of a new file could not be written
constexpr int kGeneralIoError = 6;       // a node read, write or allocation failed in an update or walk
constexpr int kTooManyRecords = 7;       // a search would need more levels than the path stack holds

constexpr int kIndexHeaderSize = 16;
// The nodes an open index keeps in memory between operations, in bytes.
constexpr size_t kIndexCacheBytes = size_t{4} << 20;
// The bytes of one node of an index of that key length and order (the layout above).
constexpr int IndexNodeSize(int keyLength, int order) { return 10 + 2 * order * (keyLength + 8); }

struct IndexHeader {
  uint32_t endPos = kIndexHeaderSize;
  uint32_t rootPos = 0;
  uint32_t freePos = 0;
  uint16_t keyLength = 0;
  uint16_t order = 0;
};

// One level of the path from the root to the current position: a node and the entry index in it
// (-1 = before entry 0).
struct IndexPathEntry {
  uint32_t position = 0;
  int index = -1;
};

// The working state of one open index. Only the index operations touch its members.
struct IndexFile {
  bool isOpen = false;
  int handle = -1;
  std::string fileName;
  int keyLength = 0;
  int order = 0;
  int pathDepth = 0;
  int nodeSize = 0;
  IndexHeader header;
  bool headerDirty = false;
  // The search key of the last search, and how many of its bytes were given.
  std::string workKey;
  int significantLength = 0;
  // The path stack; it never holds pathDepth entries.
  std::vector<IndexPathEntry> path;
  // Node buffers: the current node, the other half of a split or the sibling during a delete,
  // the parent during a delete, and a copy of the root node.
  std::vector<uint8_t> current;
  std::vector<uint8_t> second;
  std::vector<uint8_t> third;
  std::vector<uint8_t> rootCopy;
  uint32_t rootCopyPosition = 0;  // 0 = no copy held
  // The last key the walk stood on: IndexNext only ever moves to greater keys.
  std::string walkKey;
  // The position whose bytes on file the current buffer holds unchanged (0: none), so that a walk
  // does not read the node it stands on again. Not used while an insert or delete runs.
  uint32_t currentHolds = 0;
  // The insert or delete being made: the nodes it will write (in the order of their last writing),
  // the file's bytes of the nodes it overwrites, and the header before it.
  bool updating = false;
  struct PendingNode {
    uint32_t position = 0;
    std::vector<uint8_t> bytes;
  };
  std::vector<PendingNode> pending;
  std::vector<PendingNode> before;
  IndexHeader headerBefore;
  // The file's length as this index has made it (known once read at the first update, and kept
  // by every write), so that an update can tell where the file ends without asking the disk.
  uint32_t fileLength = 0;
  bool fileLengthKnown = false;
  // The undo journal beside the index file (empty name: none, for a build); it is deleted at the
  // close when it holds nothing to put back, so only an update cut short leaves one behind.
  std::string journalName;
  int journalHandle = -1;
  bool journalClear = true;
  // True while the nodes are read through the platform's mapping of the file (FileReadMapped);
  // where the host maps no files they come from positioned reads and the node cache, which holds
  // the nodes read from the file or written to it, as the file holds them (see node_cache.h).
  bool mapped = true;
  btree::NodeCache cache;
  // A data change under way (IndexBeginChange): the nodes its updates have made, in the order of
  // their last writing, kept here instead of being written; the file's bytes of the existing nodes
  // they replace; the header and the file's length when the change began.
  bool changing = false;
  std::vector<PendingNode> changed;
  std::vector<PendingNode> changedBefore;
  IndexHeader changeHeaderBefore;
  uint32_t changeLengthBefore = 0;
};

// What one data change does to one index file, as its journal entry holds it: the file's length
// and header before and after, and every node it writes with the node's bytes before (none for a
// node at or past the old end of the file) and after.
struct IndexImage {
  std::string fileName;
  uint32_t lengthBefore = 0;
  std::array<uint8_t, kIndexHeaderSize> headerBefore{};
  std::array<uint8_t, kIndexHeaderSize> headerAfter{};
  struct NodeImage {
    uint32_t position = 0;
    std::vector<uint8_t> before;  // empty: the node lies at or past lengthBefore
    std::vector<uint8_t> after;
    friend bool operator==(const NodeImage&, const NodeImage&) = default;
  };
  std::vector<NodeImage> nodes;
  friend bool operator==(const IndexImage&, const IndexImage&) = default;
};

// Opens the index file for reading and writing, or creates it with an empty header when it does
// not exist. An existing file must have been made with the same key length and order (else 4).
// Only a missing file is created: a file that exists but cannot be opened is left alone (3).
int IndexOpen(IndexFile& index, std::string_view fileName, int keyLength, int order, int pathDepth);
// Makes a new, empty index file for a build beside the index it is to replace: an existing file of
// that name is refused (3), and the new index keeps no undo journal. 0, 3, or 5 when the header
// cannot be written.
int IndexCreate(IndexFile& index, std::string_view fileName, int keyLength, int order, int pathDepth);
// Fills a new, empty index made by IndexCreate from its entries in one pass: key length + 4 bytes
// each (the key, then its record number, little-endian), in strictly ascending key order. 0; 4 when
// the index is not a new, empty one or the entries are not in order; 6 when a write fails; 7 when
// the keys need more levels than the path stack allows.
int IndexBuild(IndexFile& index, std::span<const uint8_t> entries);
// Writes the index file's bytes through to the disk: 0, or 6 when that failed (4 for an index that
// is not open).
int IndexFlush(IndexFile& index);
// Closes the file: 0, or 6 when the close failed. Closing an index that is not open does nothing.
int IndexClose(IndexFile& index);

// ---- Updates carried by a data change's journal ---------------------------------------------
// Between IndexBeginChange and IndexWriteChange (or IndexDropChange) the inserts and deletes of
// the index write nothing and keep no undo journal: the nodes and the header they make are held in
// memory, where every search and update that follows sees them. The data change's own journal
// (store/billing/save_journal.h) takes IndexChangeImage, is forced to disk, and only then do the
// nodes go to the file, with no flush: the next start writes them again from the journal when a
// power cut lost or tore them.
// 0, or 6 when the file's length cannot be told; 4 for an index that is not open.
int IndexBeginChange(IndexFile& index);
// The nodes and header the change has made so far, with the file's bytes they replace.
IndexImage IndexChangeImage(const IndexFile& index);
// Writes the change's nodes in the order they were made, the header last, unflushed: 0, or 6 when
// a write failed (the file may then hold part of the change).
int IndexWriteChange(IndexFile& index);
// Forgets the change: the index is as the file holds it.
void IndexDropChange(IndexFile& index);

// Exact search; the key is cut or padded with blanks to the key length. 0 and the record number,
// or 1 when the key is not present (IndexNext then gives the first greater key).
int IndexFind(IndexFile& index, std::string_view key, int32_t& recordNumber);
// The first key that begins with the first prefixLength bytes of key (fewer when key is shorter).
// On success the whole found key replaces the first key-length bytes of key.
int IndexFindPrefix(IndexFile& index, int prefixLength, std::string& key, int32_t& recordNumber);
// The next key in ascending order after the current position (left by the last IndexFind,
// IndexFindPrefix or IndexNext); 1 when there is none. The key replaces the first key-length
// bytes of key.
int IndexNext(IndexFile& index, std::string& key, int32_t& recordNumber);
// Adds the key (cut or padded with blanks) with its record number. 2 when it is already present;
// existingRecord, when given, then receives the record number it carries. The current position is
// undefined afterwards until the next search.
int IndexInsert(IndexFile& index, std::string_view key, int32_t recordNumber, int32_t* existingRecord = nullptr);
// Removes the key and gives the record number it carried; 1 when it is not present. The current
// position is undefined afterwards until the next search.
int IndexDelete(IndexFile& index, std::string_view key, int32_t& recordNumber);

}  // namespace store
