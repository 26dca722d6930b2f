// cratedoc: the packing-list program.
#include "common/program_state.h"
#include "packing/cratedoc.h"
#include "platform/terminal_main.h"

// Hands the terminal platform to the common program runner, with CrateDocMain as the body.
int main() {
  return platform::RunOnTerminal([](platform::Platform& p) { return common::RunProgram(p, packing::CrateDocMain); });
}
