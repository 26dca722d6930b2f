// The suite's date and time.
//
// The reconfigure program lets the user set the date and time, which DOS made the computer's own.
// A user program cannot set a Linux computer's clock, so the suite keeps its own: the host's local
// time moved by an offset. Setting the date and time changes the offset; it travels from each
// program to the next it starts in MIRO_CLOCK_OFFSET (whole seconds), so the suite's programs agree
// on the date until the user leaves the suite.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

constexpr const char* kClockOffsetVariable = "MIRO_CLOCK_OFFSET";

class SuiteClock {
 public:
  // Takes the offset handed over by the program before, if any.
  SuiteClock();
  DateTime Now() const;
  // 0, or 13 (invalid data) for a date or time that does not exist.
  int Set(const DateTime& when);
  // Puts the offset into the environment for the next program.
  void HandOn() const;
  int64_t offsetSeconds() const { return offset_; }

 private:
  int64_t offset_ = 0;
};

}  // namespace platform
