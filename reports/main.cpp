// kvreport: the reports program.
#include "common/program_state.h"
#include "platform/terminal_main.h"
#include "reports/report_main.h"

// ReportMain runs inside RunProgram; the value RunOnTerminal returns becomes the exit status.
int main() {
  return platform::RunOnTerminal([](platform::Platform& p) { return common::RunProgram(p, control::ReportMain); });
}
