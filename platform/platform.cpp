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

ProgramScope::ProgramScope(Platform& platform) : previous_(current) { current = &platform; }
ProgramScope::~ProgramScope() { current = previous_; }

}  // namespace platform
