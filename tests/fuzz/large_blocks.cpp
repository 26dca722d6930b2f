// The array allocations of 1 MB or more of a fuzz target, kept for the next run when they are freed.
//
// The index rebuild and the data check take the whole memory their sorts may use (64 MB and 12 MB
// an index) when an index gets its first key, however few keys follow. Under AddressSanitizer each
// allocation and each release of such a block marks its whole shadow (a block's eighth), so a run
// on a few records spent nine tenths of its time marking memory it never touched. Here a freed
// block of that size is kept, and the next allocation of the same size takes it back: the sanitizer
// still sees every block as one allocation, with its bounds checked as ever; what it no longer sees
// is a read of such a block after its release (the sorts' blocks live only inside one call).
// Smaller allocations, and those of single objects, go to the sanitizer's allocator as before.
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr std::size_t kLarge = std::size_t{1} << 20;
constexpr std::size_t kSlots = 48;

struct Block {
  void* at = nullptr;
  std::size_t size = 0;
};

// Blocks handed out (so a release knows their size) and blocks kept; no allocation in here.
struct Blocks {
  std::mutex lock;
  Block live[kSlots];
  Block kept[kSlots];
};

Blocks& TheBlocks() {
  static Blocks blocks;
  return blocks;
}

void* Take(std::size_t size) {
  if (size >= kLarge) {
    Blocks& blocks = TheBlocks();
    std::lock_guard<std::mutex> held(blocks.lock);
    void* at = nullptr;
    for (Block& kept : blocks.kept) {
      if (kept.at != nullptr && kept.size == size) {
        at = kept.at;
        kept = {};
        break;
      }
    }
    if (at == nullptr) at = std::malloc(size);
    if (at == nullptr) throw std::bad_alloc();
    for (Block& live : blocks.live) {
      if (live.at == nullptr) {
        live = {at, size};
        return at;
      }
    }
    return at;  // not followed: released as any other block
  }
  void* at = std::malloc(size == 0 ? 1 : size);
  if (at == nullptr) throw std::bad_alloc();
  return at;
}

void Give(void* at) noexcept {
  if (at == nullptr) return;
  Blocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> held(blocks.lock);
  for (Block& live : blocks.live) {
    if (live.at != at) continue;
    const Block block = live;
    live = {};
    for (Block& kept : blocks.kept) {
      if (kept.at == nullptr) {
        kept = block;
        return;
      }
    }
    break;  // no room to keep it
  }
  std::free(at);
}

}  // namespace

void* operator new[](std::size_t size) { return Take(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Take(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete[](void* at) noexcept { Give(at); }
void operator delete[](void* at, std::size_t) noexcept { Give(at); }
void operator delete[](void* at, const std::nothrow_t&) noexcept { Give(at); }
