// cnf-kv36: the reconfigure program.
#include "common/program_state.h"
#include "platform/terminal_main.h"
#include "reconfigure/cnf_kv36.h"

int main() {
  // The value RunOnTerminal returns is the exit status; RunProgram gets its platform through the
  // callback.
  return platform::RunOnTerminal(
      [](platform::Platform& p) { return common::RunProgram(p, reconfigure::ReconfigureMain); });
}
