// Function A of the backup menu: CUSTOMER.BAK and INVOICE.BAK, the copies the reports program leaves
// on its way out, put back in the places of the record files, each with its indexes built again.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

void DrawTitle() {
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 20, 4, 60, 63, 15);
  common::ShowPrompt(" CONVERT BACKUP FILES TO DATA FILES ", 3, 0, 15, false);
}

// One record file from its .BAK copy: the copy's name on row, the outcome on the row below it (and
// why it failed on the row after that). Nothing at all happens to the file when the copy is missing.
void RestoreOne(RecordFileKind kind, const std::string& backup, int row) {
  const std::string file = RecordFileName(kind);
  if (!common::FileExists(backup)) {
    ConsoleBeep();
    common::ShowPrompt(" MISSING FILE - " + backup + " ", row, 0, 15, false);
    common::ShowPrompt("UNABLE TO BACKUP " + file, row + 1, 0, 15, false);
    return;
  }
  common::ShowPrompt("Copying " + backup + " To " + file, row, 0, 15, false);
  // The indexes are built again from the copy: the working box shows meanwhile.
  std::string failure = WhileWorking(row + 2, [&] { return RestoreRecordFile(backup, kind); });
  if (failure.empty()) {
    common::ShowPrompt("Successful Backup", row + 1, 0, 14, false);
    return;
  }
  ConsoleBeep();
  common::ShowPrompt("ERROR: UNABLE TO COPY FILE", row + 1, 0, 207, false);
  common::ShowPrompt(common::UpperCase(failure).substr(0, 46), row + 2, 0, 15, false);
}

}  // namespace

void RestoreBakFiles() {
  DrawTitle();
  common::DrawBox(8, 3, 18, 77, 63, 15);
  common::ShowPrompt("This routine will completely replace your two current '*.REC' files", 10, 0, 14, false);
  common::ShowPrompt("with your two '*.BAK' files  (if they are available).  This routine", 11, 0, 14, false);
  common::ShowPrompt("SHOULD NOT be used casually unless you have  'Insurance Backups' of", 12, 0, 14, false);
  common::ShowPrompt("INVOICE.REC & CUSTOMER.REC.  The main purpose of this routine is to", 13, 0, 14, false);
  common::ShowPrompt("make it easy for you to replace corrupt data files with 'Backups'. ", 14, 0, 14, false);
  common::ShowPrompt("CONTINUE? (Y/N): ", 16, 0, 15, true);
  ShowKeyLine();
  if (ReadChoiceKey("YN\r") != "Y" || common::ResultKey != 0) return;

  DrawTitle();
  common::DrawBox(7, 15, 18, 65, 63, 15);
  if (!DataFilesReady(12)) return;
  RestoreOne(RecordFileKind::kCustomers, "CUSTOMER.BAK", 9);
  RestoreOne(RecordFileKind::kInvoices, "INVOICE.BAK", 13);
  common::ShowPrompt("Press Any Key To Continue...", 16, 0, 14, true);
  WaitForAnyKey();
}

}  // namespace reconfigure
