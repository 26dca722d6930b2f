// Function C of the backup menu: the insurance backups copied from the backup drive back into the
// current directory, the customer file first, then the invoice file, each after the disk in the
// drive has been confirmed, and each with its indexes built again from the copy.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_drives.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

// The texts that differ between the customer screen and the invoice screen.
struct RestoreScreen {
  RecordFileKind kind;
  const char* line9;
  const char* file;
  const char* insertLine;  // before the drive letter
  const char* question;    // after the drive's file name
  int questionRow;
};

const RestoreScreen kCustomerScreen{RecordFileKind::kCustomers,
                                    "This routine will copy your 'CUSTOMER.REC' Insurance backup file from",
                                    "CUSTOMER.REC", "Insert Your 'Customer' Insurance Backup Disk Into Drive ",
                                    " File? (Y/N): ", 17};
const RestoreScreen kInvoiceScreen{RecordFileKind::kInvoices,
                                   "This routine will copy your 'INVOICE.REC' Insurance backup file from ",
                                   "INVOICE.REC", "Insert Your 'Invoice'  Insurance Backup Disk Into Drive ",
                                   " File?  (Y/N): ", 18};

void DrawRestoreScreen(const RestoreScreen& screen, const std::string& drive) {
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 21, 4, 59, 63, 15);
  common::ShowPrompt("COPY & USE INSURANCE BACKUP FILE", 3, 0, 15, false);
  common::DrawBox(7, 3, 20, 78, 63, 15);
  common::ShowPrompt(screen.line9, 9, 0, 14, false);
  common::ShowPrompt("a disk in Drive " + drive + ": to your default Drive and Directory.             ", 10, 0, 14,
                     false);
  common::ShowPrompt("READY TO COPY '" + std::string(screen.file) + "' FROM DRIVE " + drive + ":", 13, 0, 14, false);
  common::ShowPrompt(screen.insertLine + drive + ":", 15, 0, 15, false);
  ShowKeyLine();
  common::ShowPrompt("Copy " + drive + ":" + screen.file + screen.question, screen.questionRow, 0, 15, true);
}

enum class Outcome { kCopied, kSkipped, kBackupMenu, kMainMenu };

// One screen: its question, and on Y the drive check, the disk confirmation (a wrong disk asks
// again) and the copy.
Outcome RestoreFromDrive(const RestoreScreen& screen) {
  while (true) {
    const std::string drive = BackupDrive();
    DrawRestoreScreen(screen, drive);
    ReadChoiceKey("YN");
    if (common::ResultKey == kF1 || common::ResultKey == kF10) return Outcome::kMainMenu;
    if (common::ResultKey != 0 || common::LastKeyText != "Y") return Outcome::kSkipped;
    if (!DriveChecked(drive)) return Outcome::kBackupMenu;
    DiskAnswer answer = ConfirmDisk(drive);
    if (answer == DiskAnswer::kLeave) return Outcome::kMainMenu;
    if (answer == DiskAnswer::kWrong) continue;
    // A save cut short is undone before the file is replaced; the working box shows while the
    // copy is made and its indexes are built.
    if (!DataFilesReady(23)) return Outcome::kBackupMenu;
    std::string failure = WhileWorking(23, [&] { return RestoreRecordFile(drive + ":" + screen.file, screen.kind); });
    if (!failure.empty()) {
      CopyFailureNotice();
      return Outcome::kBackupMenu;
    }
    return Outcome::kCopied;
  }
}

}  // namespace

BackupNext RestoreInsuranceBackups() {
  Outcome customers = RestoreFromDrive(kCustomerScreen);
  if (customers == Outcome::kMainMenu) return BackupNext::kMainMenu;
  if (customers == Outcome::kBackupMenu) return BackupNext::kBackupMenu;
  Outcome invoices = RestoreFromDrive(kInvoiceScreen);
  if (invoices == Outcome::kMainMenu) return BackupNext::kMainMenu;
  if (invoices != Outcome::kCopied) return BackupNext::kBackupMenu;
  common::DrawBox(18, 19, 21, 62, 63, 15);
  common::ShowPrompt("BACKUPS COMPLETE - NO ERRORS DETECTED", 19, 0, 15, false);
  common::ShowPrompt("Press Any Key To Continue...", 20, 0, 15, true);
  WaitForAnyKey();
  return BackupNext::kBackupMenu;
}

}  // namespace reconfigure
