/*
 * Keeps track of the platform in use and supplies the default file calls that a host may override.
 * ProgramScope sets the pointer that Current returns, and the positioned transfers are built from
 * the virtual seek, read and write.
 */
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {
Platform* current = nullptr;
}  // namespace

Platform& Current() {
  if (current == nullptr) {
    // A program service was called outside a program run: a fault of the caller, never of the user.
    std::fputs("internal error: no platform in use\n", stderr);
    std::abort();
  }
  return *current;
}

int Platform::FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  done = 0;
  // A failed seek returns its error with done still 0, and nothing is transferred.
  if (int error = FileSeek(handle, position)) return error;
  return FileRead(handle, buffer, done);
}

int Platform::FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) {
  done = 0;
  if (int error = FileSeek(handle, position)) return error;
  return FileWrite(handle, buffer, done);
}

int Platform::FileReadMapped(int, uint32_t, std::span<uint8_t>, uint32_t& done) {
  done = 0;
  return kNoMapping;
}

int Platform::FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                             uint32_t width, std::span<uint8_t> out, uint32_t& done) {
  done = 0;
  // The sum is taken in 64 bits, so a huge offset cannot wrap round and pass the test.
  if (recordLength == 0 || static_cast<uint64_t>(offset) + width > recordLength) return kNoMapping;
  // Limits the count to the records out has room for; a width of 0 would divide by zero.
  if (width != 0) count = static_cast<uint32_t>(std::min<uint64_t>(count, out.size() / width));
  std::vector<uint8_t> records(static_cast<size_t>(count) * recordLength);
  uint32_t read = 0;
  if (int error = FileReadAt(handle, position, records, read)) return error;
  // A partial last record is dropped: 250 bytes of 100-byte records count as 2.
  done = read / recordLength;
  for (uint32_t r = 0; r < done; ++r) {
    std::memcpy(out.data() + static_cast<size_t>(r) * width, records.data() + static_cast<size_t>(r) * recordLength + offset,
                width);
  }
  return kOk;
}

// Scopes may nest, each restoring the platform it found, so they must end in reverse order. The
// platform isn't owned and must outlive its scope.
ProgramScope::ProgramScope(Platform& platform) : previous_(current) { current = &platform; }
ProgramScope::~ProgramScope() { current = previous_; }

}  // namespace platform
