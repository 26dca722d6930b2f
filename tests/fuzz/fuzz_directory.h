// The data directory of a fuzz target: one per process, made under $TMPDIR (the fuzz script points
// it into its own work directory, which it removes however the run ends) and removed when the
// process exits normally. Each input is written into it as the file a program reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// The host path of the directory; made on first use.
const std::string& Directory();

// Writes bytes as the file name in the directory (created or truncated); aborts when it cannot,
// since every later step would then test nothing.
void WriteFile(std::string_view name, std::span<const uint8_t> bytes);
// Removes the file name from the directory; a missing file is no error.
void RemoveFile(std::string_view name);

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
