#include "common/program_state.h"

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

void ResetProgramState() {
  ResultKey = 0;
  LastKeyText.clear();
  DateFormat = "MM/DD/YY";
  TodayMDY.clear();
  detail::Console() = detail::ConsoleState{};
  ResetPrinterState();
}

int RunProgram(platform::Platform& host, const std::function<void()>& entry) {
  ResetProgramState();
  return platform::RunProgram(host, entry);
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
