#include "store/directory/sorted_entries.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/platform.h"

namespace store {
namespace {

constexpr size_t kReadBlock = 64 * 1024;
constexpr size_t kWriteBlock = 256 * 1024;
// The room the held entries first take; it doubles as they come, up to a run's.
constexpr size_t kFirstRoom = 64 * 1024;

// One entry moved: as two fixed-size copies that overlap in the middle, which the compiler makes
// a few loads and stores, for the sizes the rebuild and the check sort (8 to 64 bytes).
void CopyEntry(uint8_t* to, const uint8_t* from, size_t size) {
  if (size >= 32 && size <= 64) {
    std::memcpy(to, from, 32);
    std::memcpy(to + size - 32, from + size - 32, 32);
  } else if (size >= 16 && size < 32) {
    std::memcpy(to, from, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8 && size < 16) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else {
    std::memcpy(to, from, size);
  }
}

}  // namespace

SortedEntries::SortedEntries(size_t entrySize, size_t memory)
    : entrySize_(entrySize), capacity_(std::max<size_t>(1, memory / (entrySize + sizeof(uint32_t)))) {}

SortedEntries::~SortedEntries() {
  // The scratch file holds nothing that outlives the sort: its close can lose nothing.
  if (scratch_ >= 0) static_cast<void>(platform::Current().FileClose(scratch_));
}

void SortedEntries::Grow() {
  size_t room = std::min(capacity_, std::max(room_ * 2, std::max<size_t>(1, kFirstRoom / entrySize_)));
  // Never cleared: only the bytes of entries held are ever read.
  auto held = std::make_unique_for_overwrite<uint8_t[]>(room * entrySize_);
  if (heldBytes_ != 0) std::memcpy(held.get(), held_.get(), heldBytes_);
  held_ = std::move(held);
  room_ = room;
}

void SortedEntries::Add(const uint8_t* entry) {
  if (failed_) return;
  size_t held = heldBytes_ / entrySize_;
  if (held >= capacity_) {
    WriteRun();
    held = 0;
  }
  // The room grows with the entries, so that a few entries take little memory; the first run
  // leaves it at a run's, which the later runs use as it is.
  if (held >= room_) Grow();
  CopyEntry(held_.get() + heldBytes_, entry, entrySize_);
  heldBytes_ += entrySize_;
  ++count_;
}

namespace {

// Buckets of fewer entries than this are sorted by comparison.
constexpr size_t kRadixSmallest = 32;

// Entries of one size, held side by side, put in ascending byte order where they are: by their
// byte at depth (and on), one counting pass and one move per byte, until a bucket is small enough
// for a comparison sort. Keys of one length that share long beginnings (names, then numbers) cost
// a pass per byte that tells them apart, and the sorted entries stay side by side, so reading
// them in order reads memory in order. Entries with all bytes equal are the same whichever comes
// first.
class EntrySorter {
 public:
  // space: room for count entries, used while they are sorted.
  EntrySorter(uint8_t* entries, size_t count, size_t size, uint8_t* space)
      : entries_(entries), count_(count), size_(size), scratch_(space) {}

  void Sort() {
    if (count_ < 2) return;
    Sort(0, count_, 0, false);
  }

 private:
  // Entry i where it lies now: in the entries or, after an odd number of moves, in the scratch
  // space, at the same place. Each pass moves a bucket from the one to the other, and the last
  // step of each bucket puts it back among the entries.
  uint8_t* At(size_t i, bool inScratch) { return (inScratch ? scratch_ : entries_) + i * size_; }

  void Sort(size_t first, size_t count, size_t depth, bool inScratch) {
    while (count >= kRadixSmallest && depth < size_) {
      size_t counts[256] = {};
      const uint8_t* byte = At(first, inScratch) + depth;
      for (size_t i = 0; i < count; ++i, byte += size_) ++counts[*byte];
      if (counts[At(first, inScratch)[depth]] == count) {
        // One bucket: every entry shares this byte, and often many more (a name, then a number).
        // The first byte after depth in which some entry differs from the first is found in one
        // look at each entry.
        depth = CommonLength(At(first, inScratch), count, depth + 1);
        continue;
      }
      size_t starts[256];
      size_t next = 0;
      for (size_t b = 0; b < 256; ++b) {
        starts[b] = next;
        next += counts[b];
      }
      uint8_t* to = At(first, !inScratch);
      const uint8_t* entry = At(first, inScratch);
      for (size_t i = 0; i < count; ++i, entry += size_) {
        CopyEntry(to + starts[entry[depth]]++ * size_, entry, size_);
      }
      size_t from = first;
      for (size_t b = 0; b < 256; ++b) {
        if (counts[b] > 0) Sort(from, counts[b], depth + 1, !inScratch);
        from += counts[b];
      }
      return;
    }
    if (count < 2 || depth >= size_) {
      if (inScratch) std::memcpy(At(first, false), At(first, true), count * size_);
      return;
    }
    // A small bucket: its entries' places sorted by the bytes from depth on, then moved among
    // the entries in that order (through the scratch space when they lie among the entries).
    uint32_t places[kRadixSmallest];
    for (size_t i = 0; i < count; ++i) places[i] = static_cast<uint32_t>(i);
    const uint8_t* base = At(first, inScratch);
    size_t size = size_;
    std::sort(places, places + count, [&](uint32_t a, uint32_t b) {
      return CompareKeyBytes(base + a * size + depth, base + b * size + depth, size - depth) < 0;
    });
    uint8_t* to = At(first, !inScratch);
    for (size_t i = 0; i < count; ++i) CopyEntry(to + i * size, base + places[i] * size, size);
    if (!inScratch) std::memcpy(At(first, false), to, count * size);
  }

  // The length of the beginning, from depth on, that all count entries from first share with it.
  size_t CommonLength(const uint8_t* first, size_t count, size_t depth) const {
    size_t common = size_;
    const uint8_t* entry = first + size_;
    for (size_t i = 1; i < count && common > depth; ++i, entry += size_) {
      size_t at = depth;
      while (at < common && entry[at] == first[at]) ++at;
      common = at;
    }
    return common;
  }

  uint8_t* entries_;
  size_t count_;
  size_t size_;
  uint8_t* scratch_;
};

}  // namespace

// The held entries in order, where they are.
// Entries that came in order (the number keys of records numbered as they were added) are left
// as they are after one look at each.
void SortedEntries::SortHeld() {
  size_t count = heldBytes_ / entrySize_;
  size_t i = 1;
  while (i < count && CompareKeyBytes(Held(i - 1), Held(i), entrySize_) <= 0) ++i;
  if (i >= count) return;
  // The room to sort in is kept from one run to the next (its pages are taken once) until Finish.
  if (sortRoom_ < count) {
    sortSpace_ = std::make_unique_for_overwrite<uint8_t[]>(room_ * entrySize_);
    sortRoom_ = room_;
  }
  EntrySorter(held_.get(), count, entrySize_, sortSpace_.get()).Sort();
}

void SortedEntries::WriteRun() {
  SortHeld();
  platform::Platform& host = platform::Current();
  if (scratch_ < 0 && host.ScratchFileCreate(scratch_) != platform::kOk) {
    scratch_ = -1;
    failed_ = true;
    return;
  }
  RunPlace run{written_, heldBytes_ / entrySize_};
  // Written in pieces of whole entries of at least kWriteBlock bytes.
  size_t piece = (kWriteBlock + entrySize_ - 1) / entrySize_ * entrySize_;
  for (size_t at = 0; at < heldBytes_ && !failed_; at += piece) {
    std::span<const uint8_t> block(held_.get() + at, std::min(piece, heldBytes_ - at));
    uint32_t done = 0;
    if (written_ + block.size() > UINT32_MAX ||
        host.FileWriteAt(scratch_, static_cast<uint32_t>(written_), block, done) != platform::kOk ||
        done != block.size()) {
      failed_ = true;
    }
    written_ += block.size();
  }
  runs_.push_back(run);
  heldBytes_ = 0;
}

void SortedEntries::Finish() {
  if (failed_) return;
  if (runs_.empty()) {
    SortHeld();
  } else if (heldBytes_ != 0) {
    WriteRun();
  }
  sortSpace_.reset();
  sortRoom_ = 0;
  if (!runs_.empty()) {
    held_.reset();  // the room of a run, no longer wanted
    room_ = 0;
  }
}

SortedEntries::Reader::Reader(const SortedEntries& entries) : entries_(entries) {
  if (entries_.failed_) return;
  if (entries_.runs_.empty()) {
    current_ = entries_.heldBytes_ == 0 ? nullptr : entries_.Held(0);
    return;
  }
  for (const RunPlace& place : entries_.runs_) {
    Run run;
    run.next = place.start;
    run.left = place.count;
    runs_.push_back(std::move(run));
  }
  for (Run& run : runs_) Fill(run);
  Play();
}

bool SortedEntries::Reader::Fill(Run& run) {
  size_t size = entries_.entrySize_;
  auto wanted = static_cast<size_t>(std::min<uint64_t>(run.left, std::max<size_t>(1, kReadBlock / size)));
  run.buffer.resize(wanted * size);
  run.at = 0;
  run.held = 0;
  if (wanted == 0) return false;
  uint32_t done = 0;
  if (platform::Current().FileReadAt(entries_.scratch_, static_cast<uint32_t>(run.next), run.buffer, done) !=
          platform::kOk ||
      done != run.buffer.size()) {
    entries_.failed_ = true;
    run.left = 0;
    return false;
  }
  run.next += run.buffer.size();
  run.left -= wanted;
  run.held = wanted;
  return true;
}

// The runs as the leaves of a tournament: each inner node holds the run whose entry is the
// smaller of its two children's (of equal ones the earlier run's), so the root holds the smallest,
// and taking an entry replays only the path of its run, one comparison a level.
uint32_t SortedEntries::Reader::Better(uint32_t a, uint32_t b) const {
  const uint8_t* first = heads_[a];
  const uint8_t* second = heads_[b];
  if (first == nullptr) return b;
  if (second == nullptr) return a;
  return CompareKeyBytes(first, second, entries_.entrySize_) <= 0 ? a : b;
}

void SortedEntries::Reader::Head(size_t run) {
  const Run& r = runs_[run];
  heads_[run] = r.at < r.held ? r.Entry(entries_.entrySize_) : nullptr;
}

void SortedEntries::Reader::Play() {
  leaves_ = std::bit_ceil(runs_.size());
  // Leaves past the last run stand for runs with no entry left.
  heads_.assign(leaves_, nullptr);
  for (size_t r = 0; r < runs_.size(); ++r) Head(r);
  winners_.assign(2 * leaves_, 0);
  for (size_t r = 0; r < leaves_; ++r) winners_[leaves_ + r] = static_cast<uint32_t>(r);
  for (size_t n = leaves_ - 1; n >= 1; --n) winners_[n] = Better(winners_[2 * n], winners_[2 * n + 1]);
  Choose();
}

void SortedEntries::Reader::Replay(size_t run) {
  for (size_t n = (leaves_ + run) / 2; n >= 1; n /= 2) winners_[n] = Better(winners_[2 * n], winners_[2 * n + 1]);
  Choose();
}

void SortedEntries::Reader::Choose() {
  uint32_t winner = winners_[1];
  current_ = heads_[winner];
  currentRun_ = winner;
  if (entries_.failed_) current_ = nullptr;
}

void SortedEntries::Reader::Advance() {
  if (current_ == nullptr) return;
  if (runs_.empty()) {
    ++inMemory_;
    current_ = inMemory_ < entries_.heldBytes_ / entries_.entrySize_ ? entries_.Held(inMemory_) : nullptr;
    return;
  }
  Run& run = runs_[currentRun_];
  if (++run.at >= run.held) Fill(run);
  Head(currentRun_);
  Replay(currentRun_);
}

}  // namespace store
