// Function B of the backup menu: CUSTOMER.REC and INVOICE.REC copied to the backup drive as
// insurance backups, each after its own question, so that each can go to a disk of its own.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_drives.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

// Asks whether to copy file (its name and what the disk is called) to the drive. True for Y; for
// anything else next says where to go.
bool CopyThisFile(const std::string& file, const std::string& disk, const std::string& drive, BackupNext& next) {
  common::ShowPrompt("READY TO COPY '" + file + "' TO DRIVE " + drive + ":", 13, 0, 14, false);
  if (drive == "A") {
    common::ShowPrompt("Insert " + disk + " 'Insurance Backup' Disk Into Drive " + drive + ":", 15, 0, 15, false);
  }
  ShowKeyLine();
  common::ShowPrompt("COPY THIS FILE? (Y/N):", 17, 0, 15, true);
  ReadChoiceKey("YN");
  if (common::ResultKey == kF1 || common::ResultKey == kF10) {
    next = BackupNext::kMainMenu;
    return false;
  }
  next = BackupNext::kBackupMenu;
  return common::ResultKey == 0 && common::LastKeyText == "Y";
}

// The drive check and the copy; false after the notice of either.
bool CopiedToDrive(const std::string& file, const std::string& drive) {
  common::ShowCursor(false);
  if (!DriveChecked(drive)) return false;
  if (common::FileCopy(file, drive + ":" + file) != 0) {
    CopyFailureNotice();
    return false;
  }
  return true;
}

void ClearQuestionRows() {
  for (int row = 13; row <= 17; ++row) common::ShowPrompt(std::string(60, ' '), row, 0, 15, false);
}

}  // namespace

BackupNext MakeInsuranceBackups() {
  const std::string drive = BackupDrive();
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 23, 4, 57, 63, 15);
  common::ShowPrompt("CREATE INSURANCE BACKUP FILES", 3, 0, 15, false);
  common::DrawBox(7, 3, 19, 78, 63, 15);
  common::ShowPrompt("This routine will make 'Insurance' copies of BOTH of your data files.", 9, 0, 14, false);
  common::ShowPrompt("It will allow you to copy the two files onto ONE backup disk, or copy", 10, 0, 14, false);
  common::ShowPrompt("each file onto a seperate backup disk.                               ", 11, 0, 14, false);

  BackupNext next = BackupNext::kBackupMenu;
  if (!CopyThisFile("CUSTOMER.REC", "CUSTOMER", drive, next)) return next;
  // An invoice save cut short is undone first, so that the copies are of whole files.
  if (!DataFilesReady(23)) return BackupNext::kBackupMenu;
  if (!CopiedToDrive("CUSTOMER.REC", drive)) return BackupNext::kBackupMenu;

  ClearQuestionRows();
  for (int row = 20; row <= 24; ++row) common::PrintAt(std::string(80, ' '), row, 1, 31);
  if (!CopyThisFile("INVOICE.REC", "INVOICE", drive, next)) return next;
  if (!CopiedToDrive("INVOICE.REC", drive)) return BackupNext::kBackupMenu;

  ClearQuestionRows();
  common::ShowPrompt("COMPLETED SUCCESSFUL BACKUP OF FILES", 15, 0, 15, false);
  common::ShowPrompt("Press Any Key To Continue...", 17, 0, 15, true);
  WaitForAnyKey();
  return BackupNext::kBackupMenu;
}

}  // namespace reconfigure
