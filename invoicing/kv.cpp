// kv: the suite's main program.
#include "common/program_state.h"
#include "invoicing/kv_main.h"
#include "platform/terminal_main.h"

int main() {
  return platform::RunOnTerminal([](platform::Platform& host) { return common::RunProgram(host, invoicing::KvMain); });
}
