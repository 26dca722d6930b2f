#include "platform/suite_clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/batch_platform.h"

namespace platform {
namespace {

constexpr int kInvalidData = 13;

bool ToTime(const DateTime& when, time_t& out) {
  if (when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31 || when.hour < 0 || when.hour > 23 ||
      when.minute < 0 || when.minute > 59 || when.second < 0 || when.second > 59) {
    return false;
  }
  struct tm local {};
  local.tm_year = when.year - 1900;
  local.tm_mon = when.month - 1;
  local.tm_mday = when.day;
  local.tm_hour = when.hour;
  local.tm_min = when.minute;
  local.tm_sec = when.second;
  local.tm_isdst = -1;
  out = ::mktime(&local);
  // mktime moves an impossible day (31 April) on to the next month: such a date does not exist.
  return out != static_cast<time_t>(-1) && local.tm_mday == when.day && local.tm_mon == when.month - 1;
}

}  // namespace

bool LocalSecondsBetween(const DateTime& a, const DateTime& b, int64_t& seconds) {
  time_t ta = 0, tb = 0;
  if (!ToTime(a, ta) || !ToTime(b, tb)) return false;
  seconds = static_cast<int64_t>(tb) - static_cast<int64_t>(ta);
  return true;
}

SuiteClock::SuiteClock() {
  if (const char* value = std::getenv(kClockOffsetVariable)) {
    char* end = nullptr;
    long long parsed = std::strtoll(value, &end, 10);
    if (end != value && *end == '\0') offset_ = parsed;
  }
}

DateTime SuiteClock::Now() const {
  DateTime host = HostNow();
  if (offset_ == 0) return host;
  time_t at = 0;
  if (!ToTime(host, at)) return host;
  at += static_cast<time_t>(offset_);
  struct tm local {};
  localtime_r(&at, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec,     host.hundredths};
}

int SuiteClock::Set(const DateTime& when) {
  int64_t seconds = 0;
  DateTime host = HostNow();
  if (!LocalSecondsBetween(host, when, seconds)) return kInvalidData;
  offset_ = seconds;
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
