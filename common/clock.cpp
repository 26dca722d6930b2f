// The on-screen clock. The PC ran it from the timer tick; here it is single-threaded: the clock is
// brought up to date whenever the program waits for a key (see WaitKeyPress), which is the only
// time the reports program shows it.
#include <algorithm>

#include "common/console.h"
#include "common/console_state.h"

namespace common {

using detail::Console;

namespace {

int ClockWidth() {
  const auto& clock = Console().clock;
  if (clock.hour24) return clock.seconds ? 8 : 5;
  return clock.seconds ? 10 : 7;
}

}  // namespace

std::string ClockText(int hour, int minute, int second) {
  const auto& clock = Console().clock;
  int shown = hour % 24;
  std::string text(clock.seconds ? 8 : 5, ' ');
  if (clock.hour24) {
    TimeToText(shown, minute, second, text);
  } else {
    TimeToText(shown % 12 == 0 ? 12 : shown % 12, minute, second, text);
    text.append(shown >= 12 ? "pm" : "am");
  }
  if (text[0] == '0') text[0] = ' ';
  return text;
}

void ClockSetup(bool hour24, bool seconds, int refreshTicks, int row, int col, int attr) {
  auto& clock = Console().clock;
  clock.hour24 = hour24;
  clock.seconds = seconds;
  clock.refreshTicks = refreshTicks <= 0 ? 9 : std::min(refreshTicks, 255);
  clock.row = row;
  clock.col = col;
  clock.attr = attr;
}

namespace detail {

// Writes the time into the clock's cells and schedules the next update.
void UpdateClock() {
  auto& clock = Console().clock;
  if (!clock.running) return;
  platform::DateTime now = platform::Current().Now();
  PrintAt(ClockText(now.hour, now.minute, now.second), clock.shownRow, clock.shownCol, clock.attr);
  clock.nextUpdate = platform::Current().Ticks() + static_cast<uint32_t>(clock.refreshTicks);
}

}  // namespace detail

void ClockOn(bool on) {
  auto& clock = Console().clock;
  if (on == clock.running) return;
  if (on) {
    if (clock.row == 0 && clock.col == 0) {
      clock.shownRow = 1;
      clock.shownCol = platform::kBiosColumns - ClockWidth();
    } else {
      clock.shownRow = clock.row;
      clock.shownCol = clock.col;
    }
    clock.running = true;
    detail::UpdateClock();
  } else {
    clock.running = false;
    PrintAt(std::string(static_cast<size_t>(ClockWidth()), ' '), clock.shownRow, clock.shownCol, clock.attr);
  }
}

bool ClockRunning() { return Console().clock.running; }

}  // namespace common
