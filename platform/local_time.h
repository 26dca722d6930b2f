// The host's local date and time: its time zone and summer time, as the C library keeps them.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

#include "platform/platform.h"

namespace platform {

// The host time of a local date and time, with mktime's carrying: a field beyond its range carries
// into the next (31 April is 1 May). Nothing when the host cannot hold the time.
std::optional<time_t> LocalTime(int year, int month, int day, int hour, int minute, int second);
// The host time of a local date and time that exists; nothing for 31 April, 29 February of a
// common year, hour 24, minute or second 60, or a time the host cannot hold.
std::optional<time_t> ExistingLocalTime(const DateTime& when);

// The host's local date and time now, moved on by offsetSeconds.
DateTime HostNow(int64_t offsetSeconds = 0);

}  // namespace platform
