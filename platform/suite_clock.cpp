/*
 * Keeps the time as an offset in seconds from the host's: the constructor reads it from the
 * environment, and Set recomputes it and hands it on at once.
 */
#include "platform/suite_clock.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/local_time.h"

namespace platform {
namespace {

constexpr int kInvalidData = 13;

}  // namespace

SuiteClock::SuiteClock() {
  if (const char* value = std::getenv(kClockOffsetVariable)) {
    char* end = nullptr;
    long long parsed = std::strtoll(value, &end, 10);
    // The whole text must be a number: "60x" leaves the offset at 0.
    if (end != value && *end == '\0') offset_ = parsed;
  }
}

DateTime SuiteClock::Now() const { return HostNow(offset_); }

int SuiteClock::Set(const DateTime& when) {
  std::optional<time_t> wanted = ExistingLocalTime(when);
  if (!wanted) return kInvalidData;
  // A time one hour ahead of the host gives 3600.
  offset_ = static_cast<int64_t>(*wanted) - static_cast<int64_t>(std::time(nullptr));
  HandOn();
  return 0;
}

void SuiteClock::HandOn() const {
  if (offset_ == 0) {
    ::unsetenv(kClockOffsetVariable);
  } else {
    ::setenv(kClockOffsetVariable, std::to_string(offset_).c_str(), 1);
  }
}

}  // namespace platform
