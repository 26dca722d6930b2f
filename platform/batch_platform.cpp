/*
 * Provides host files and timing to programs that run without a keyboard. Waiting for a key,
 * starting a program and ending one all close the open files first and then throw ProgramEnd,
 * which unwinds to whoever catches it; the first two give status 1.
 */
#include "platform/batch_platform.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace platform {

BatchPlatform::BatchPlatform(std::string directory) : HostPlatform(DriveMap{std::move(directory), {}, {}}) {
  std::signal(SIGXFSZ, SIG_IGN);
}

std::optional<KeyPress> BatchPlatform::WaitKey(int) {
  disk().CloseAll();
  throw ProgramEnd{1};
}

uint32_t BatchPlatform::Ticks() {
  // Set on the first call and shared by every instance, so ticks count from that call.
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<uint32_t>(elapsed * kTicksPerSecond);
}

void BatchPlatform::WaitTicks(uint32_t count) {
  std::this_thread::sleep_for(std::chrono::duration<double>(count / kTicksPerSecond));
}

bool BatchPlatform::ErrorOutputIsTerminal() const { return ::isatty(STDERR_FILENO) == 1; }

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
