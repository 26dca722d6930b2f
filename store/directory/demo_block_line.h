// Blocks of records on their way from the thread that makes them to the one that writes them, in
// the order they were made. A fixed number of blocks goes round, so the maker runs ahead of the
// writer by at most that many (and waits while the writer forces the file to disk), and the memory
// stays bounded however many records are made.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace store {

struct RecordBlock {
  std::vector<uint8_t> bytes;  // room for the block's records
  size_t used = 0;             // the bytes filled
};

class BlockLine {
 public:
  // At most blocks blocks of blockBytes each, each made when first wanted.
  BlockLine(size_t blocks, size_t blockBytes) : blocks_(blocks), blockBytes_(blockBytes) {}

  // The maker's next empty block, or none once the writer has stopped.
  std::optional<RecordBlock> TakeEmpty() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !empty_.empty() || made_ < blocks_; });
    if (stopped_) return std::nullopt;
    if (empty_.empty()) {
      ++made_;
      return RecordBlock{std::vector<uint8_t>(blockBytes_), 0};
    }
    RecordBlock block = std::move(empty_.front());
    empty_.pop_front();
    block.used = 0;
    return block;
  }
  void PutFilled(RecordBlock block) {
    std::lock_guard lock(mutex_);
    filled_.push_back(std::move(block));
    changed_.notify_all();
  }
  // The maker has made its last block.
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  // The writer's next filled block, or none once the maker has closed the line and every block is
  // taken (or the writer has stopped).
  std::optional<RecordBlock> TakeFilled() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || closed_ || !filled_.empty(); });
    if (stopped_ || filled_.empty()) return std::nullopt;
    RecordBlock block = std::move(filled_.front());
    filled_.pop_front();
    return block;
  }
  // A written block goes round again, or once the maker has closed the line, is let go.
  void PutEmpty(RecordBlock block) {
    std::lock_guard lock(mutex_);
    if (closed_) return;
    empty_.push_back(std::move(block));
    changed_.notify_all();
  }
  // The writer takes no more blocks: the maker stops at its next block.
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }
  // Lets go of the blocks, once the records are all written.
  void Release() {
    std::lock_guard lock(mutex_);
    empty_.clear();
    filled_.clear();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<RecordBlock> empty_;
  std::deque<RecordBlock> filled_;
  size_t blocks_;
  size_t blockBytes_;
  size_t made_ = 0;
  bool closed_ = false;
  bool stopped_ = false;
};

}  // namespace store
