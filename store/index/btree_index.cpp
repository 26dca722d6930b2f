// The index manager: opening and closing an index, the search and the walk.
#include "store/index/btree_index.h"

#include <algorithm>
#include <array>

#include "common/console.h"
#include "platform/platform.h"
#include "store/index/btree_nodes.h"

namespace store {
namespace btree {

namespace {

constexpr int kReadWrite = 2;
constexpr int kDenyNone = 4;
// Key length and order must both fit the header's 16-bit fields. The largest node these bounds
// allow is 10 + 2 x 1000 x (1024 + 8) = 2,064,010 bytes, well inside an int.
constexpr int kMaxKeyLength = 1024;
constexpr int kMaxOrder = 1000;
constexpr int kMaxPathDepth = 64;

// The header of an existing file fits the index: its own key length and order, and positions that
// are node slots below the end position.
bool HeaderFits(const IndexFile& index) {
  const IndexHeader& h = index.header;
  if (h.keyLength != index.keyLength || h.order != index.order) return false;
  // The lower bound is tested first because the unsigned subtraction would wrap for a smaller end
  // position. With 490-byte nodes, 506 passes (506 - 16 = 490) and 500 does not.
  if (h.endPos < kIndexHeaderSize || (h.endPos - kIndexHeaderSize) % static_cast<uint32_t>(index.nodeSize) != 0) {
    return false;
  }
  if (h.rootPos != 0 && !IsNodePosition(index, h.rootPos)) return false;
  if (h.freePos != 0 && !IsNodePosition(index, h.freePos)) return false;
  return true;
}

bool OnPath(const IndexFile& index, uint32_t position) {
  return std::any_of(index.path.begin(), index.path.end(),
                     [&](const IndexPathEntry& e) { return e.position == position; });
}

// Only the first key-length bytes of out are replaced. A longer string keeps its tail, a shorter
// one is grown first.
void WriteKeyInto(const IndexFile& index, const uint8_t* key, std::string& out) {
  size_t length = static_cast<size_t>(index.keyLength);
  if (out.size() < length) out.resize(length);
  out.replace(0, length, reinterpret_cast<const char*>(key), length);
}

}  // namespace

// Looks for workKey in one node. On a hit, at is its entry; on a miss, at is the last entry with a
// smaller key, or -1 when there is none, so the subtree to search next is the one just after at.
// Both ends are compared before the halving starts.
bool SearchNode(const IndexFile& index, Node& node, int& at) {
  NodeFields fields(index, node);
  int count = fields.Count();
  const uint8_t* work = Bytes(index.workKey);
  if (count == 0) {
    at = -1;
    return false;
  }
  int last = CompareKeys(index, work, fields.Key(count - 1));
  if (last == 0) {
    at = count - 1;
    return true;
  }
  if (last > 0) {
    at = count - 1;
    return false;
  }
  int first = CompareKeys(index, work, fields.Key(0));
  if (first == 0) {
    at = 0;
    return true;
  }
  if (first < 0) {
    at = -1;
    return false;
  }
  // Entry 0 is known to be smaller and the last entry greater here. For keys 10, 20, 30 and a
  // search for 25: mid 1 (20) moves low to 2, mid 2 (30) moves high to 1, and the loop ends with
  // at = 1.
  int low = 0, high = count - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = CompareKeys(index, work, fields.Key(mid));
    if (c == 0) {
      at = mid;
      return true;
    }
    if (c > 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  // The bounds have crossed, so high stands on the last smaller key. It cannot be -1, since entry
  // 0 is smaller.
  at = high;
  return false;
}

// A prefix is filled up with zero bytes, the lowest value, so the work key sorts at or before
// every key that begins with it. An exact key is filled up with blanks. A negative length counts
// as 0, and bytes beyond the key length are cut off.
void BuildWorkKey(IndexFile& index, std::string_view key, bool prefix, int significantLength) {
  size_t length = static_cast<size_t>(index.keyLength);
  index.workKey.assign(length, prefix ? '\0' : ' ');
  size_t given = std::min(static_cast<size_t>(std::max(significantLength, 0)), key.size());
  given = std::min(given, length);
  index.workKey.replace(0, given, key.substr(0, given));
  index.significantLength = static_cast<int>(given);
}

// Goes down from the root, noting each node and entry in path. On a hit, current holds the found
// node and the top of path its entry, which DeleteEntry relies on. On a miss, path ends at a leaf,
// just before the place where the key would stand, so StepNext can go on from there.
int Search(IndexFile& index, std::string_view key, bool prefix, int significantLength, int32_t& record) {
  BuildWorkKey(index, key, prefix, significantLength);
  index.path.clear();
  // StepNext accepts only keys greater than walkKey, so after a miss the first step is measured
  // against the key searched for.
  index.walkKey = index.workKey;
  if (!index.isOpen) return kIndexFileProblem;
  uint32_t position = index.header.rootPos;
  if (position == 0) return kKeyNotFound;
  while (true) {
    if (OnPath(index, position)) return kIndexFileProblem;  // a cycle
    if (!ReadNode(index, position, index.current)) return kIndexFileProblem;
    // Tested before the push, so path holds at most pathDepth - 1 levels: a depth of 2 allows the
    // root alone.
    if (static_cast<int>(index.path.size()) + 1 >= index.pathDepth) return kTooManyRecords;
    int at = -1;
    bool found = SearchNode(index, index.current, at);
    index.path.push_back({position, at});
    NodeFields fields(index, index.current);
    if (found) {
      record = static_cast<int32_t>(fields.Record(at));
      return kIndexOk;
    }
    position = fields.ChildBefore(at);
    if (position == 0) return kKeyNotFound;
  }
}

// Moves to the in-order successor: the first entry of the leftmost leaf in the subtree after the
// current entry, or else the next entry of this node, or of the nearest ancestor that has one
// left. SwapWithSuccessor depends on path and current both ending on that entry.
int StepNext(IndexFile& index, int32_t& record) {
  if (index.path.empty()) return kKeyNotFound;
  if (!index.isOpen || !ReadNode(index, index.path.back().position, index.current)) return kGeneralIoError;
  NodeFields fields(index, index.current);
  int at = index.path.back().index;
  if (at >= 0 && at < fields.Count() && fields.Child(at) != 0) {
    uint32_t child = fields.Child(at);
    while (true) {
      if (static_cast<int>(index.path.size()) + 1 >= index.pathDepth) return kTooManyRecords;
      if (OnPath(index, child)) return kGeneralIoError;
      if (!ReadNode(index, child, index.current)) return kGeneralIoError;
      // The index starts at -1 so that the increment below lands on entry 0 of the leaf.
      index.path.push_back({child, -1});
      child = fields.LeftChild();
      if (child == 0) break;
    }
  }
  while (true) {
    IndexPathEntry& top = index.path.back();
    // An ancestor's index stands on the entry before the subtree just finished, so one increment
    // gives the next key. With 10, 20 in the root and 12, 15 in the leaf between them, the step
    // after 15 runs past the leaf's count, pops it and moves the root from entry 0 to 1, key 20.
    ++top.index;
    if (top.index >= 0 && top.index < fields.Count()) {
      const uint8_t* key = fields.Key(top.index);
      // A walk only moves to greater keys: anything else is a damaged tree.
      if (CompareKeys(index, key, Bytes(index.walkKey)) <= 0) return kGeneralIoError;
      index.walkKey.assign(reinterpret_cast<const char*>(key), static_cast<size_t>(index.keyLength));
      record = static_cast<int32_t>(fields.Record(top.index));
      return kIndexOk;
    }
    index.path.pop_back();
    // With path empty, further steps give kKeyNotFound again until a new search.
    if (index.path.empty()) return kKeyNotFound;
    if (!ReadNode(index, index.path.back().position, index.current)) return kGeneralIoError;
  }
}

}  // namespace btree

namespace btree {
namespace {

// The working state of an index about to be opened or made; false for parameters out of range.
bool StartState(IndexFile& index, std::string_view fileName, int keyLength, int order, int pathDepth) {
  // Every member starts afresh, the handle included, and nothing is closed here: an index still
  // open must go through IndexClose first.
  index = IndexFile{};
  // A path depth of 1 would make Search refuse even the root.
  if (keyLength < 1 || keyLength > kMaxKeyLength || order < 1 || order > kMaxOrder || pathDepth < 2 ||
      pathDepth > kMaxPathDepth) {
    return false;
  }
  index.keyLength = keyLength;
  index.order = order;
  index.pathDepth = pathDepth;
  index.nodeSize = IndexNodeSize(keyLength, order);
  index.fileName = std::string(fileName);
  index.current.assign(static_cast<size_t>(index.nodeSize), 0);
  index.second = index.current;
  index.third = index.current;
  index.cache.Reset(static_cast<size_t>(index.nodeSize), kIndexCacheBytes);
  return true;
}

// Makes the file with an empty header and opens it (as a new file only: a build never opens what
// is found under its name). 0, 3 or 5.
int CreateEmpty(IndexFile& index, bool onlyNew) {
  int handle = -1;
  int error = onlyNew ? platform::Current().FileCreateNew(index.fileName, handle)
                      : common::FileCreate(index.fileName, 0, handle);
  if (error != platform::kOk) return kCannotCreateIndex;
  index.header = IndexHeader{kIndexHeaderSize, 0, 0, static_cast<uint16_t>(index.keyLength),
                             static_cast<uint16_t>(index.order)};
  std::array<uint8_t, kIndexHeaderSize> bytes{};
  EncodeHeader(index.header, bytes.data());
  uint32_t done = 0;
  int writeError = 0;
  common::BlockWrite(handle, bytes, done, writeError);
  // The file is removed again, because a later IndexOpen would find it there with a bad header and
  // refuse it instead of making a new one.
  if (writeError != 0) {
    common::FileClose(handle);
    common::FileDelete(index.fileName);
    return kIndexWriteError;
  }
  index.handle = handle;
  index.isOpen = true;
  return kIndexOk;
}

}  // namespace
}  // namespace btree

int IndexOpen(IndexFile& index, std::string_view fileName, int keyLength, int order, int pathDepth) {
  if (!btree::StartState(index, fileName, keyLength, order, pathDepth)) return kIndexFileProblem;
  index.journalName = btree::JournalName(fileName);

  int handle = -1;
  int error = common::FileOpen(fileName, btree::kReadWrite, btree::kDenyNone, handle);
  if (error == platform::kOk) {
    std::array<uint8_t, kIndexHeaderSize> bytes{};
    uint32_t done = 0;
    int readError = 0;
    common::BlockRead(handle, bytes, done, readError);
    index.header = btree::DecodeHeader(bytes.data());
    // Only key length and order are judged yet. The positions wait for HeaderFits after the
    // recovery, since an update cut short may have left them half written.
    if (readError != 0 || index.header.keyLength != keyLength || index.header.order != order) {
      common::FileClose(handle);
      return kIndexFileProblem;
    }
    index.handle = handle;
    index.isOpen = true;
    // An update cut short is undone before anything else reads the file.
    btree::RecoverFromJournal(index);
    if (!btree::HeaderFits(index)) {
      // The index already counts as open, so IndexClose is what releases the handle, and the
      // journal's if there is one.
      IndexClose(index);
      return kIndexFileProblem;
    }
    return kIndexOk;
  }
  // Only a file that is not there is made: one that exists but cannot be opened keeps its keys.
  if (error != platform::kFileNotFound) return kCannotCreateIndex;
  // A journal left by an index of that name that is gone belongs to no file any more; one of
  // another file is that file's.
  JournalState left = btree::JournalStateOf(fileName, keyLength, order);
  int code = btree::CreateEmpty(index, false);
  // The old journal goes only once the new file has been made; if that failed, it stays.
  if (code == kIndexOk && left != JournalState::kNone && left != JournalState::kOfAnotherFile) {
    common::FileDelete(index.journalName);
  }
  return code;
}

// journalName stays empty, as StartState left it, which is what marks an index without an undo
// journal.
int IndexCreate(IndexFile& index, std::string_view fileName, int keyLength, int order, int pathDepth) {
  if (!btree::StartState(index, fileName, keyLength, order, pathDepth)) return kIndexFileProblem;
  return btree::CreateEmpty(index, true);
}

int IndexFlush(IndexFile& index) {
  if (!index.isOpen) return kIndexFileProblem;
  return common::FileFlush(index.handle) == platform::kOk ? kIndexOk : kGeneralIoError;
}

int IndexClose(IndexFile& index) {
  if (!index.isOpen) return 0;
  // The change must be dropped while the index still counts as open; nodes held for it and not yet
  // written are lost.
  IndexDropChange(index);
  if (index.journalHandle >= 0) {
    common::FileClose(index.journalHandle);
    // A journal that still has something to put back stays on disk for the next IndexOpen. It is
    // closed before it is deleted.
    if (index.journalClear) common::FileDelete(index.journalName);
  }
  index.journalHandle = -1;
  // The result is kept until the state is cleared, so the index counts as closed even when the
  // close fails.
  int error = platform::Current().FileClose(index.handle);
  index.isOpen = false;
  index.handle = -1;
  index.path.clear();
  index.rootCopyPosition = 0;
  index.cache.Clear();
  return error == platform::kOk ? kIndexOk : kGeneralIoError;
}

int IndexFind(IndexFile& index, std::string_view key, int32_t& recordNumber) {
  return btree::Search(index, key, false, index.keyLength, recordNumber);
}

// A direct hit means a key equal to the prefix filled up with zero bytes. Otherwise one step gives
// the smallest greater key, and if that does not begin with the prefix, no key does: for "AB" with
// "AA1" and "AC1" present, the step reaches "AC1" and the answer is kKeyNotFound.
int IndexFindPrefix(IndexFile& index, int prefixLength, std::string& key, int32_t& recordNumber) {
  int32_t record = 0;
  int code = btree::Search(index, key, true, prefixLength, record);
  if (code == kIndexOk) {
    btree::WriteKeyInto(index, btree::NodeFields(index, index.current).Key(index.path.back().index), key);
    recordNumber = record;
    return kIndexOk;
  }
  if (code != kKeyNotFound) return code;
  code = btree::StepNext(index, record);
  if (code != kIndexOk) return code;
  // Only the bytes really given are compared. With a prefix length of 0 everything matches, so the
  // first key of the index is returned.
  if (index.walkKey.compare(0, static_cast<size_t>(index.significantLength), index.workKey, 0,
                            static_cast<size_t>(index.significantLength)) != 0) {
    return kKeyNotFound;
  }
  btree::WriteKeyInto(index, btree::Bytes(index.walkKey), key);
  recordNumber = record;
  return kIndexOk;
}

// key and recordNumber change only on success; at the end of the index the caller keeps the last
// pair.
int IndexNext(IndexFile& index, std::string& key, int32_t& recordNumber) {
  int32_t record = 0;
  int code = btree::StepNext(index, record);
  if (code != kIndexOk) return code;
  btree::WriteKeyInto(index, btree::Bytes(index.walkKey), key);
  recordNumber = record;
  return kIndexOk;
}

}  // namespace store
