#include "common/program_state.h"

#include <utility>

#include "common/console.h"
#include "common/console_state.h"
#include "common/printer.h"
#include "platform/program_run.h"

namespace common {

int ResultKey = 0;
std::string LastKeyText;
std::string DateFormat = "MM/DD/YY";
std::string TodayMDY;

namespace detail {

ConsoleState& Console() {
  static ConsoleState state;
  return state;
}

}  // namespace detail

namespace {

std::function<void()>& HangUpLeave() {
  static std::function<void()> leave;
  return leave;
}

// The program's leaving after a hang-up; then the end, with the print job handed on whole.
[[noreturn]] void LeaveAfterHangUp(int status) {
  if (const std::function<void()> leave = std::exchange(HangUpLeave(), nullptr)) {
    try {
      leave();
    } catch (const platform::HangUp&) {
      // The leaving waited for a key: it goes no further, the end below closes what is left.
    }
  }
  ClockOn(false);
  HoldPrinterOutput(false);
  EndProgram(status);
}

}  // namespace

void OnHangUp(std::function<void()> leave) { HangUpLeave() = std::move(leave); }

void ResetProgramState() {
  HangUpLeave() = nullptr;
  ResultKey = 0;
  LastKeyText.clear();
  DateFormat = "MM/DD/YY";
  TodayMDY.clear();
  detail::Console() = detail::ConsoleState{};
  ResetPrinterState();
}

int RunProgram(platform::Platform& host, const std::function<void()>& entry) {
  ResetProgramState();
  return platform::RunProgram(host, [&] {
    try {
      entry();
    } catch (const platform::HangUp& hangUp) {
      LeaveAfterHangUp(hangUp.status);
    }
  });
}

void EndProgram(int status) {
  // The program ends here: held output that the printer does not take has no one left to tell.
  static_cast<void>(SendHeldOutput());
  platform::Current().EndProgram(status);
  throw platform::ProgramEnd{status};  // an implementation that returned would be a fault of its own
}

void StartProgram(std::string_view name) {
  ClockOn(false);
  static_cast<void>(SendHeldOutput());  // as at the program's end
  platform::Current().StartProgram(name);
  throw platform::ProgramEnd{0};
}

}  // namespace common
