// stockbin: the stand-in for the suite's inventory program.
#include "common/program_state.h"
#include "platform/terminal_main.h"
#include "tools/standins/not_installed.h"

int main() {
  return platform::RunOnTerminal([](platform::Platform& host) {
    return common::RunProgram(host, [] { standins::NotInstalledMain("STOCKBIN.EXE", "Inventory & Stock Bins"); });
  });
}
