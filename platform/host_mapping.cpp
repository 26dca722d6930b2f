#include "platform/host_mapping.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/dos_errors.h"
#include "platform/host_disk.h"
#include "platform/platform.h"

namespace platform {
namespace {

// The copy out of a mapping that is running, if any: a fault inside it jumps back to its start.
thread_local sigjmp_buf* volatile activeGuard = nullptr;
struct sigaction previousBusAction {};

void OnBusFault(int signo, siginfo_t* info, void*) {
  if (sigjmp_buf* guard = activeGuard) {
    activeGuard = nullptr;
    siglongjmp(*guard, 1);
  }
  // Not a copy out of a mapping: as if this handler had never been there. A fault runs its
  // instruction again, now under the previous handler; a signal sent by a program is sent again.
  ::sigaction(SIGBUS, &previousBusAction, nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(signo);
}

// Puts the guard's handler in place, keeping the one it replaces for every other fault; checked
// whenever a mapping is made, since another part of the program may have set its own meanwhile.
void EnsureFaultGuard() {
  struct sigaction now {};
  if (::sigaction(SIGBUS, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) != 0 && now.sa_sigaction == OnBusFault) {
    return;
  }
  struct sigaction ours {};
  ours.sa_sigaction = OnBusFault;
  sigemptyset(&ours.sa_mask);
  // SA_NODEFER: the jump out of the handler leaves SIGBUS unblocked, so the next fault is caught too.
  ours.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
  ::sigaction(SIGBUS, &ours, &previousBusAction);
}

// Copies out of a mapping; false when a page of it faulted (the file is shorter than it was).
// Nothing with a destructor lives in these frames, so the jump out of the copy leaves nothing
// undone.
[[gnu::noinline]] bool GuardedCopy(uint8_t* to, const uint8_t* from, size_t size) {
  sigjmp_buf guard;
  if (sigsetjmp(guard, 0) != 0) return false;
  activeGuard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  activeGuard = nullptr;
  return true;
}

[[gnu::noinline]] bool GuardedGather(uint8_t* to, const uint8_t* from, size_t stride, size_t count, size_t width) {
  sigjmp_buf guard;
  if (sigsetjmp(guard, 0) != 0) return false;
  activeGuard = &guard;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  for (size_t i = 0; i < count; ++i) std::memcpy(to + i * width, from + i * stride, width);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  activeGuard = nullptr;
  return true;
}

uint64_t PageSize() {
  static const auto size = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

uint64_t RoundUpToPage(uint64_t bytes) { return (bytes + PageSize() - 1) / PageSize() * PageSize(); }

// The file's length now: 0, or a DOS error.
int LengthOf(int fd, uint64_t& length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return DosErrorFromErrno(errno);
  length = static_cast<uint64_t>(std::max<off_t>(st.st_size, 0));
  return kOk;
}

}  // namespace

FileMapping::FileMapping(FileMapping&& other) noexcept
    : base_(other.base_), mapped_(other.mapped_), known_(other.known_) {
  other.base_ = nullptr;
  other.mapped_ = 0;
  other.known_ = 0;
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Release();
    std::swap(base_, other.base_);
    std::swap(mapped_, other.mapped_);
    std::swap(known_, other.known_);
  }
  return *this;
}

void FileMapping::Release() {
  if (base_ != nullptr) ::munmap(base_, mapped_);
  base_ = nullptr;
  mapped_ = 0;
  known_ = 0;
}

void FileMapping::Grew(uint64_t end) {
  if (base_ != nullptr) known_ = std::max(known_, end);
}

void FileMapping::Cut(uint64_t length) { known_ = std::min(known_, length); }

bool FileMapping::Cover(int fd, uint64_t end, int& error) {
  error = LengthOf(fd, known_);
  if (error != kOk) return false;
  uint64_t wanted = std::min(end, known_);
  if (wanted > mapped_) {
    // Room to grow with the file: an index grows node by node, and each new mapping costs a call.
    uint64_t size = RoundUpToPage(known_ + known_ / 4 + (uint64_t{1} << 20));
    EnsureFaultGuard();
    void* at = base_ == nullptr ? ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0)
                                : ::mremap(base_, mapped_, size, MREMAP_MAYMOVE);
    if (at == MAP_FAILED) {
      error = DosErrorFromErrno(errno);
      return false;
    }
    base_ = static_cast<uint8_t*>(at);
    mapped_ = size;
  }
  return end <= known_;
}

int FileMapping::Read(int fd, uint64_t position, std::span<uint8_t> buffer, uint32_t& done) {
  done = 0;
  uint64_t end = position + buffer.size();
  if (end > known_ || end > mapped_) {
    int error = kOk;
    if (!Cover(fd, end, error) && error != kOk) return error;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (position >= known_ || position >= mapped_ || base_ == nullptr) return kOk;
    auto count = static_cast<size_t>(std::min<uint64_t>(buffer.size(), known_ - position));
    count = static_cast<size_t>(std::min<uint64_t>(count, mapped_ - position));
    if (GuardedCopy(buffer.data(), base_ + position, count)) {
      done = static_cast<uint32_t>(count);
      return kOk;
    }
    // Cut shorter by someone else since it was mapped: what it still holds, read again.
    if (int error = LengthOf(fd, known_)) return error;
  }
  return kOk;
}

int ReadFieldsMapped(int fd, uint64_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                     uint32_t width, std::span<uint8_t> out, uint32_t& done) {
  done = 0;
  if (recordLength == 0 || offset + static_cast<uint64_t>(width) > recordLength) return kNoMapping;
  count = static_cast<uint32_t>(std::min<uint64_t>(count, width == 0 ? count : out.size() / width));
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint64_t length = 0;
    if (int error = LengthOf(fd, length)) return error;
    if (position >= length) return kOk;
    auto records = static_cast<uint32_t>(std::min<uint64_t>(count, (length - position) / recordLength));
    if (records == 0) return kOk;
    uint64_t start = position / PageSize() * PageSize();
    auto size = static_cast<size_t>(position + static_cast<uint64_t>(records) * recordLength - start);
    EnsureFaultGuard();
    void* at = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(start));
    if (at == MAP_FAILED) return DosErrorFromErrno(errno);
    ::madvise(at, size, MADV_SEQUENTIAL);
    const uint8_t* first = static_cast<const uint8_t*>(at) + (position - start) + offset;
    bool copied = GuardedGather(out.data(), first, recordLength, records, width);
    ::munmap(at, size);
    if (copied) {
      done = records;
      return kOk;
    }
  }
  return kOk;
}

}  // namespace platform
