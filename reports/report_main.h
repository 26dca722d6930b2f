// The reports program KVREPORT: start-up, dispatch of the command word, the main menu and the
// way out.
#pragma once

namespace control {

// The program's entry function (run with common::RunProgram). Never returns normally: it ends by
// starting another program of the suite or by ending the program.
void ReportMain();

}  // namespace control
