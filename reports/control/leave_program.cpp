// The ways out of the reports program.
#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "reports/control/data_files.h"
#include "reports/control/main_menu.h"
#include "reports/control/report_state.h"
#include "reports/control/screens.h"
#include "store/records/record_files.h"

namespace control {
namespace {

// The double frame with its two separators and the title, on a cleared screen.
void DrawStandbyFrame() {
  common::SetColors(7, 0);
  common::ClearScreen();
  common::DrawBox(1, 7, 17, 73, 63, 15);
  const std::string separator = "\xCC" + std::string(64, '\xCD') + "\xB9";
  common::ShowPrompt(separator, 3, 7, 63, false);
  common::ShowPrompt(separator, 15, 7, 63, false);
  common::ShowPrompt(std::string(62, ' '), 2, 9, 112, false);
  common::ShowPrompt(std::string(62, ' '), 16, 9, 112, false);
  common::ShowPrompt("\"MIRO - PLUS\"", 2, 0, 112, false);
}

void BackupFailed(const char* backupName, int error) {
  ShowScreen(4);
  common::WarningBeep();
  common::ShowPrompt("BACKUP FILE ERROR", 8, 0, 15, false);
  common::ShowPrompt("Problem Creating 'Backup' File", 10, 0, 14, false);
  common::ShowPrompt(std::string("\"") + backupName + "\"", 12, 0, 15, false);
  common::ShowPrompt("Probable Cause - " + common::DosErrorText(backupName, error), 14, 0, 14, false);
  common::HitAnyKey(17);
}

}  // namespace

void StampDataFiles() {
  static const char* const kDataFiles[] = {store::kInvoiceFile, store::kCustomerFile, store::kInvNameFile,
                                           store::kInvNumbFile, store::kCustNameFile, store::kCustNumbFile,
                                           store::kAccRecFile};
  platform::DateTime now = common::Now();
  for (const char* name : kDataFiles) {
    int month = now.month;
    common::SetFileStamp(name, month, now.day, now.year, now.hour, now.minute, 0);
    // month -1: the file could not be stamped; it is skipped, and the next one stamped.
  }
}

void StandbyScreen() {
  CloseDataFiles();
  StampDataFiles();
  DrawStandbyFrame();
  common::ShowPrompt(ExitMode == 2 ? "STANDBY - LOADING RECONFIGURE PROGRAM" : "STANDBY - LOADING MAIN PROGRAM", 16, 0,
                     240, false);
  common::ResultKey = common::key::kF10;
}

void MakeBackups() {
  // The cause shown is the one the copy met: a full disk, a backup that may not be written, ...
  if (int error = common::FileCopy("CUSTOMER.REC", "CUSTOMER.BAK"); error != 0) BackupFailed("CUSTOMER.BAK", error);
  if (int error = common::FileCopy("INVOICE.REC", "INVOICE.BAK"); error != 0) BackupFailed("INVOICE.BAK", error);
}

void ExitScreen() {
  CloseDataFiles();
  bool backup = false;
  if (ExitMode == 0) {
    common::DrawBox(6, 18, 18, 64, 79, 79);
    common::DrawBox(7, 20, 17, 62, 76, 15);
    common::ShowPrompt(" *******  EXITING  PROGRAM  ******* ", 9, 23, 79, false);
    common::ShowPrompt(" BACKUP THE DATA FILES? (Y/N): ", 11, 25, 15, true);
    std::string answer = "YN\r";
    common::ReadMenuKey(answer);
    backup = !(common::ResultKey == 0 && answer == "N");
  }
  if (backup) {
    common::WorkingBox(14);
    common::ShowCursor(false);
    MakeBackups();
  }
  StampDataFiles();
  DrawStandbyFrame();
  common::ShowPrompt("EXITING PROGRAM:  Closing Files - Clearing RAM Memory", 12, 0, 15, true);
  common::ErrorBeep();
  common::ShowPrompt("HIT ANY KEY TO EXIT PROGRAM:", 16, 0, 112, true);
  common::WaitKeyPress();
  common::Locate(19, 1);
  common::ShowCursor(true);
  common::CursorShape(7, 7);
  common::ResultKey = common::key::kF10;
}

void LeaveOnHangUp() {
  CloseDataFiles();
  StampDataFiles();
}

void LeaveProgram() {
  // The key decides first: a command word "R" that came with the hand-off file never starts the
  // reconfigure program by itself.
  if (common::ResultKey == common::key::kF1) {
    ExitMode = 0;
    StandbyScreen();
    common::StartProgram(MainProgram);
  }
  if (common::ResultKey != common::key::kF10 && Command == "R") {
    ExitMode = 2;
    StandbyScreen();
    common::StartProgram(ReconfigureProgram);
  }
  ExitScreen();
  common::EndProgram(0);
}

}  // namespace control
