#include "platform/local_time.h"

#include <chrono>

namespace platform {

namespace {

// mktime of a local date and time; local receives the fields as mktime carried them over.
time_t MakeTime(int year, int month, int day, int hour, int minute, int second, struct tm& local) {
  local = {};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return ::mktime(&local);
}

}  // namespace

std::optional<time_t> LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm local {};
  time_t seconds = MakeTime(year, month, day, hour, minute, second, local);
  if (seconds == static_cast<time_t>(-1)) return std::nullopt;
  return seconds;
}

std::optional<time_t> ExistingLocalTime(const DateTime& when) {
  if (when.month < 1 || when.month > 12 || when.day < 1 || when.day > 31 || when.hour < 0 || when.hour > 23 ||
      when.minute < 0 || when.minute > 59 || when.second < 0 || when.second > 59) {
    return std::nullopt;
  }
  struct tm local {};
  time_t seconds = MakeTime(when.year, when.month, when.day, when.hour, when.minute, when.second, local);
  // mktime moves an impossible day (31 April) on to the next month: such a date does not exist.
  if (seconds == static_cast<time_t>(-1) || local.tm_mday != when.day || local.tm_mon != when.month - 1) {
    return std::nullopt;
  }
  return seconds;
}

DateTime HostNow(int64_t offsetSeconds) {
  auto now = std::chrono::system_clock::now();
  time_t seconds = std::chrono::system_clock::to_time_t(now) + static_cast<time_t>(offsetSeconds);
  struct tm local {};
  localtime_r(&seconds, &local);
  auto centis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(centis)};
}

}  // namespace platform
