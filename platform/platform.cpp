#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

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
  if (int error = FileSeek(handle, position)) return error;
  return FileRead(handle, buffer, done);
}

int Platform::FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) {
  done = 0;
  if (int error = FileSeek(handle, position)) return error;
  return FileWrite(handle, buffer, done);
}

ProgramScope::ProgramScope(Platform& platform) : previous_(current) { current = &platform; }
ProgramScope::~ProgramScope() { current = previous_; }

}  // namespace platform
