#include "reports/control/data_files.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"

namespace control {
namespace {

// A record file that is missing or cannot be opened for reading and writing: said in a box, and
// the program ends before any file is touched.
[[noreturn]] void RecordFileMissing(const char* name) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::WarningBeep();
  common::DrawBox(8, 12, 16, 70, 79, 15);
  common::ShowPrompt(std::string("MISSING OR LOCKED DATA FILE - \"") + name + "\"", 10, 0, 15, false);
  common::ShowPrompt("The Reports Program Needs CUSTOMER.REC And INVOICE.REC.", 12, 0, 14, false);
  common::ShowPrompt("Start The Main Program KV.EXE To Create Them, Or Restore", 13, 0, 14, false);
  common::ShowPrompt("Them From Their Backup Copies With The Reconfigure Program.", 14, 0, 14, false);
  common::HitAnyKey(19);
  common::SetColors(7, 0);
  common::SetBorder(0);
  common::ClearScreen();
  common::EndProgram(1);
}

void CheckRecordFile(const char* name) {
  int handle = -1;
  if (!common::FileExists(name) || common::FileOpen(name, 2, 0, handle) != 0) RecordFileMissing(name);
  common::FileClose(handle);
}

}  // namespace

void OpenDataFiles() {
  CheckRecordFile("CUSTOMER.REC");
  CheckRecordFile("INVOICE.REC");
}

void CloseDataFiles() {}

}  // namespace control
