// The data directory of a fuzz target: one per process, made under $TMPDIR (the fuzz script points
// it into its own work directory, which it removes however the run ends) and removed when the
// process exits normally. Each input is written into it as the file a program reads. The targets
// that run whole programs or stores thousands of times over keep it in memory instead (Disk): a
// platform over MemoryFiles then reads and writes it with no system call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tests/support/memory_files.h"

namespace fuzz {

// The host path of the directory; made on first use.
const std::string& Directory();

// Writes bytes as the file name in the directory (created or truncated); aborts when it cannot,
// since every later step would then test nothing.
void WriteFile(std::string_view name, std::span<const uint8_t> bytes);
// Removes the file name from the directory; a missing file is no error.
void RemoveFile(std::string_view name);

// The data directory in memory, empty for the length of one input: what the input's run writes
// is gone when it ends, so that the run frees all it takes (libFuzzer looks for a leak in every
// run that does not, at the cost of a second run).
class MemoryDirectory {
 public:
  MemoryDirectory() = default;
  ~MemoryDirectory() { disk_.Clear(); }
  MemoryDirectory(const MemoryDirectory&) = delete;
  MemoryDirectory& operator=(const MemoryDirectory&) = delete;
  testing_support::MemoryDisk& disk() { return disk_; }

 private:
  testing_support::MemoryDisk disk_;
};

// The input cut into parts: each part but the last is preceded by its length (2 bytes,
// little-endian, cut to what is left); the last part is the rest.
class Parts {
 public:
  Parts(const uint8_t* data, size_t size) : rest_(data, size) {}
  std::span<const uint8_t> Next();
  std::span<const uint8_t> Rest() const { return rest_; }
  // One byte (0 when the input has run out).
  uint8_t Byte();

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace fuzz
