#include "store/directory/sorted_entries.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace store {
namespace {

constexpr size_t kReadBlock = 64 * 1024;
constexpr size_t kWriteBlock = 256 * 1024;
constexpr size_t kWords = 5;

}  // namespace

SortedEntries::SortedEntries(size_t entrySize, size_t memory)
    : entrySize_(entrySize), capacity_(std::max<size_t>(1, memory / (entrySize + sizeof(uint32_t)))) {}

SortedEntries::~SortedEntries() {
  if (scratch_ >= 0) platform::Current().FileClose(scratch_);
}

void SortedEntries::Add(const uint8_t* entry) {
  if (failed_) return;
  if (held_.size() / entrySize_ >= capacity_) WriteRun();
  held_.insert(held_.end(), entry, entry + entrySize_);
  ++count_;
}

// The held entries in order. Their first 40 bytes are compared as five numbers, the rest (when
// the entries are longer) byte by byte: keys that share long beginnings (names, then numbers) are
// told apart without a call for each comparison.
void SortedEntries::SortHeld() {
  struct Item {
    uint64_t words[kWords];
    uint32_t at;
  };
  size_t size = entrySize_;
  size_t count = held_.size() / size;
  const uint8_t* base = held_.data();
  std::vector<Item> items(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = base + i * size;
    Item& item = items[i];
    for (size_t w = 0; w < kWords; ++w) {
      uint64_t word = 0;
      for (size_t b = 0; b < 8; ++b) {
        size_t at = w * 8 + b;
        word = word << 8 | (at < size ? entry[at] : 0);
      }
      item.words[w] = word;
    }
    item.at = static_cast<uint32_t>(i);
  }
  size_t words = std::min(kWords, (size + 7) / 8);
  size_t rest = size > 8 * kWords ? size - 8 * kWords : 0;
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    for (size_t w = 0; w < words; ++w) {
      if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
    }
    if (rest > 0) {
      int c = std::memcmp(base + a.at * size + 8 * kWords, base + b.at * size + 8 * kWords, rest);
      if (c != 0) return c < 0;
    }
    return a.at < b.at;
  });
  order_.resize(count);
  for (size_t i = 0; i < count; ++i) order_[i] = items[i].at;
}

void SortedEntries::WriteRun() {
  SortHeld();
  platform::Platform& host = platform::Current();
  if (scratch_ < 0 && host.ScratchFileCreate(scratch_) != platform::kOk) {
    scratch_ = -1;
    failed_ = true;
    return;
  }
  RunPlace run{written_, order_.size()};
  std::vector<uint8_t> block;
  block.reserve(kWriteBlock + entrySize_);
  auto flush = [&] {
    uint32_t done = 0;
    if (written_ + block.size() > UINT32_MAX ||
        host.FileWriteAt(scratch_, static_cast<uint32_t>(written_), block, done) != platform::kOk ||
        done != block.size()) {
      failed_ = true;
    }
    written_ += block.size();
    block.clear();
  };
  for (size_t i = 0; i < order_.size() && !failed_; ++i) {
    const uint8_t* entry = Held(i);
    block.insert(block.end(), entry, entry + entrySize_);
    if (block.size() >= kWriteBlock) flush();
  }
  if (!block.empty() && !failed_) flush();
  runs_.push_back(run);
  held_.clear();
  order_.clear();
}

void SortedEntries::Finish() {
  if (failed_) return;
  if (runs_.empty()) {
    SortHeld();
  } else if (!held_.empty()) {
    WriteRun();
  }
  held_.shrink_to_fit();
}

SortedEntries::Reader::Reader(const SortedEntries& entries) : entries_(entries) {
  if (entries_.failed_) return;
  if (entries_.runs_.empty()) {
    current_ = entries_.order_.empty() ? nullptr : entries_.Held(0);
    return;
  }
  for (const RunPlace& place : entries_.runs_) {
    Run run;
    run.next = place.start;
    run.left = place.count;
    runs_.push_back(std::move(run));
  }
  for (Run& run : runs_) Fill(run);
  Choose();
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

// The smallest of the runs' entries; with a handful of runs a look at each costs less than a heap.
void SortedEntries::Reader::Choose() {
  current_ = nullptr;
  size_t size = entries_.entrySize_;
  for (size_t r = 0; r < runs_.size(); ++r) {
    const Run& run = runs_[r];
    if (run.at >= run.held) continue;
    const uint8_t* entry = run.Entry(size);
    if (current_ == nullptr || std::memcmp(entry, current_, size) < 0) {
      current_ = entry;
      currentRun_ = r;
    }
  }
  if (entries_.failed_) current_ = nullptr;
}

void SortedEntries::Reader::Advance() {
  if (current_ == nullptr) return;
  if (runs_.empty()) {
    ++inMemory_;
    current_ = inMemory_ < entries_.order_.size() ? entries_.Held(inMemory_) : nullptr;
    return;
  }
  Run& run = runs_[currentRun_];
  if (++run.at >= run.held) Fill(run);
  Choose();
}

}  // namespace store
