// kv: the stand-in for the suite's main program.
#include "common/program_state.h"
#include "platform/terminal_main.h"
#include "tools/standins/kv_menu.h"

int main() {
  return platform::RunOnTerminal([](platform::Platform& host) { return common::RunProgram(host, standins::KvMain); });
}
