// Entries of one fixed size (a key and a record number, say) put in ascending byte order within a
// fixed amount of memory, for the check of a data directory: what does not fit is sorted in runs
// written to one scratch file of the host's temporary space (never the data directory), which goes
// when the entries are done with; the runs are then merged as they are read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "store/index/key_order.h"

namespace store {

// A four-byte number of an entry that orders the entries of one key (a record number, the turn in
// which a key came): highest byte first, so that the entries' byte order is its order too.
inline void PutOrderNumber(uint8_t* at, uint32_t value) {
  for (size_t b = 0; b < 4; ++b) at[b] = static_cast<uint8_t>(value >> (8 * (3 - b)));
}
inline uint32_t OrderNumber(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 | static_cast<uint32_t>(at[2]) << 8 |
         at[3];
}

class SortedEntries {
 public:
  // memory: the bytes the entries may take while they are added.
  SortedEntries(size_t entrySize, size_t memory);
  ~SortedEntries();
  SortedEntries(const SortedEntries&) = delete;
  SortedEntries& operator=(const SortedEntries&) = delete;

  // Adds one entry of entrySize bytes. Once a run could not be written, nothing more is taken and
  // failed() is true.
  void Add(const uint8_t* entry);
  // Ends the adding; the entries can then be read, as often as wanted.
  void Finish();
  bool failed() const { return failed_; }
  size_t size() const { return count_; }

  // Reads the entries in ascending order, from the first.
  class Reader {
   public:
    explicit Reader(const SortedEntries& entries);
    // The entry the reader stands on (entrySize bytes), or nullptr after the last one (or when a
    // run could not be read: the owner's failed() is then true).
    const uint8_t* Current() const { return current_; }
    void Advance();

   private:
    struct Run {
      uint64_t next = 0;  // where in the scratch file its unread entries begin
      uint64_t left = 0;  // entries not yet read into the buffer
      std::vector<uint8_t> buffer;
      size_t at = 0;  // the entry of the buffer it stands on
      size_t held = 0;
      const uint8_t* Entry(size_t entrySize) const { return buffer.data() + at * entrySize; }
    };
    bool Fill(Run& run);
    // Sets the run's head: the entry it stands on, nullptr when it has none left.
    void Head(size_t run);
    uint32_t Better(uint32_t a, uint32_t b) const;
    void Play();
    void Replay(size_t run);
    void Choose();
    const SortedEntries& entries_;
    std::vector<Run> runs_;
    size_t inMemory_ = 0;  // the next of the entries held in memory when nothing was written
    const uint8_t* current_ = nullptr;
    size_t currentRun_ = 0;
    size_t leaves_ = 1;               // the runs, rounded up to a power of two
    std::vector<const uint8_t*> heads_;  // the entry each leaf's run stands on (nullptr: none)
    std::vector<uint32_t> winners_;  // node n's children are 2n and 2n + 1; leaves from leaves_
  };

 private:
  void SortHeld();
  void WriteRun();
  // Room for more entries than are held: twice as many, up to capacity_.
  void Grow();
  const uint8_t* Held(size_t i) const { return held_.get() + i * entrySize_; }

  size_t entrySize_;
  size_t capacity_;  // entries held before a run is written
  std::unique_ptr<uint8_t[]> held_;  // room for room_ entries; once sorted, in ascending order
  size_t room_ = 0;
  size_t heldBytes_ = 0;
  std::unique_ptr<uint8_t[]> sortSpace_;  // room for sortRoom_ entries, while runs are sorted
  size_t sortRoom_ = 0;
  struct RunPlace {
    uint64_t start;
    uint64_t count;
  };
  std::vector<RunPlace> runs_;
  uint64_t written_ = 0;
  int scratch_ = -1;
  size_t count_ = 0;
  mutable bool failed_ = false;
};

}  // namespace store
