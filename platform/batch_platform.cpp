#include "platform/batch_platform.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {

DateTime HostNow() {
  auto now = std::chrono::system_clock::now();
  time_t seconds = std::chrono::system_clock::to_time_t(now);
  struct tm local {};
  localtime_r(&seconds, &local);
  auto centis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(centis)};
}

BatchPlatform::BatchPlatform(std::string directory) : HostPlatform(DriveMap{std::move(directory), {}, {}}) {}

std::optional<KeyPress> BatchPlatform::WaitKey(int) {
  disk().CloseAll();
  throw ProgramEnd{1};
}

uint32_t BatchPlatform::Ticks() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<uint32_t>(elapsed * kTicksPerSecond);
}

void BatchPlatform::WaitTicks(uint32_t count) {
  std::this_thread::sleep_for(std::chrono::duration<double>(count / kTicksPerSecond));
}

DateTime BatchPlatform::Now() { return clock_.Now(); }

void BatchPlatform::StartProgram(std::string_view) {
  disk().CloseAll();
  throw ProgramEnd{1};
}

void BatchPlatform::EndProgram(int status) {
  disk().CloseAll();
  throw ProgramEnd{status};
}

}  // namespace platform
