// Keyboard, timer and printer services.
#include "common/console.h"
#include "common/console_state.h"
#include "common/formats.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "platform/keys.h"

namespace common {

namespace detail {
void UpdateClock();
}  // namespace detail

void FlushKeys() {
  while (platform::Current().PollKey()) {
  }
}

platform::KeyPress PollKey() {
  if (auto key = platform::Current().PollKey()) return *key;
  return {};
}

platform::KeyPress WaitKeyPress() {
  // What a report printed reaches the printer before the program waits; what the printer does not
  // take is told at the next printer check.
  static_cast<void>(SendHeldOutput());
  auto& host = platform::Current();
  auto& clock = detail::Console().clock;
  while (true) {
    int limit = -1;
    if (clock.running) {
      auto now = host.Ticks();
      if (static_cast<int32_t>(clock.nextUpdate - now) <= 0) {
        detail::UpdateClock();
        continue;
      }
      limit = static_cast<int>(clock.nextUpdate - now);
    }
    if (auto key = host.WaitKey(limit)) return *key;
  }
}

int GetKey() { return platform::KeyCode(WaitKeyPress()); }

void WaitTicks(int count) {
  if (count <= 0) return;
  platform::Current().WaitTicks(static_cast<uint32_t>(count));
}

bool PrinterReady(int port) {
  if (port < 1 || port > 3) return false;
  // The printer is asked about what was printed up to a tick before. Held output that it did not
  // take makes it not ready, as a printer that has stopped; it is asked all the same.
  const bool delivered = SendHeldOutputIfDue();
  const bool ready = platform::Current().PrinterReady(port);
  return ready && delivered;
}

void WarmRestart() { StartProgram("KV.EXE"); }

platform::DateTime Now() { return platform::Current().Now(); }

int SetSystemDateTime(int month, int day, int year, int hour, int minute, int second) {
  return platform::Current().SetDateTime(platform::DateTime{WidenYear(year), month, day, hour, minute, second, 0});
}

}  // namespace common
