#include "store/directory/read_write_error_screen.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "store/directory/backup_restore.h"
#include "store/directory/reindex.h"
#include "store/index/directory_flush.h"
#include "store/records/record_files.h"

namespace store {
namespace {

const char* StatusText(int status) {
  switch (status) {
    case 1: return " - MATCHING KEY NOT FOUND ";
    case 2: return " - DUPLICATE KEY ";
    case 3: return " - CANNOT CREATE INDEX FILE";
    case 4: return " - INDEX FILE Or INDEX ARRAY PROBLEM ";
    case 6: return " - GENERAL I/O ERROR ";
    case 7: return " - TOO MANY RECORDS IN FILE ";
    default: return " - SYSTEM READ/WRITE ERROR ";
  }
}

[[noreturn]] void EndCleared(int status) {
  common::SetColors(7, 0);
  common::ClearScreen();
  common::EndProgram(status);
}

// Choice 3: both backup copies take the places of the record files in one step, or neither does.
[[noreturn]] void ConvertBackups(std::string_view mainProgram) {
  using Outcome = BackupRestoreResult::Outcome;
  const BackupRestoreResult restored = RestoreBackupCopies();
  switch (restored.outcome) {
    case Outcome::kRestored:
      common::StartProgram(mainProgram);
    case Outcome::kMissing:
      common::AskBox("MISSING *.BAK FILES - EXITING PROGRAM", 10, 0);
      EndCleared(1);
    case Outcome::kNotRestored:
      common::WarningBeep();
      common::AskBox(restored.backup.empty() ? "CANNOT REPLACE THE RECORD FILES - NO DATA FILE WAS CHANGED"
                                             : "CANNOT COPY " + restored.backup + " - NO DATA FILE WAS CHANGED",
                     10, 0);
      EndCleared(1);
    case Outcome::kNotAllInPlace:
      break;
  }
  // Both copies are put in place by the next start of a program of the suite.
  common::WarningBeep();
  common::AskBox("*.BAK FILES NOT ALL IN PLACE - THE NEXT START FINISHES IT", 10, 0);
  EndCleared(1);
}

}  // namespace

std::string ReadWriteErrorLine(std::string_view where, int status) {
  return "ERROR: " + std::string(where) + StatusText(status);
}

void ShowReadWriteErrorScreen(std::string_view where, int status, const ReadWriteErrorScreen& screen) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
  common::DrawBox(1, 1, 19, 81, 79, 15);
  common::ShowPrompt(ReadWriteErrorLine(where, status), 2, 0, 15, false);
  common::ShowPrompt("Program 'Restart' needed (Choose Selection #1). If this screen shows", 4, 0, 14, false);
  common::ShowPrompt("itself a 2nd time, then choose Selection #2 (System ReBoot). If this", 5, 0, 14, false);
  common::ShowPrompt("screen shows itself a 3ed time, then the (*.REC) Data Files are bad.", 6, 0, 14, false);
  int row = 8;
  for (const char* help : screen.help) common::ShowPrompt(help, row++, 0, 14, false);

  screen.closeDataFiles();
  for (const std::string& index : IndexFileNames()) common::FileDelete(index);
  // The deletes on the disk before the screen tells that the indexes are built again: else a power
  // cut could bring back indexes the failed change left half written. Should the directory not
  // reach the disk, the next start still settles them (the change's journal puts back their
  // nodes, or they are built again): the failure is kept as the closing's is, and the screen stays.
  if (const int error = FlushDirectoryOf(kInvNameFile); error != 0) FileStatus = error;

  common::WarningBeep();
  common::DrawBox(21, 10, 23, 71, 79, 112);
  common::ShowPrompt(" 1:ReStart   2:ReBoot   3:ConvertBackUps   4:Exit:  ", 22, 0, 15, true);
  common::Locate(22, 65);
  common::ShowCursor(true);
  std::string choice = "1234";
  common::ReadMenuKey(choice);
  if (common::ResultKey != 0) common::EndProgram(1);  // a function, cursor or page key: out at once
  if (choice == "1") common::StartProgram(screen.mainProgram);
  if (choice == "2") common::WarmRestart();
  if (choice == "3") ConvertBackups(screen.mainProgram);
  EndCleared(1);
}

}  // namespace store
