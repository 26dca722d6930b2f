/*
 * Brings the data files into a usable state at the start of kv and closes them at its end. Opening
 * settles leftovers first, then makes missing files ready, then opens customers and invoices; a
 * failure in any of these steps goes to NotReady, which does not return. So code after
 * OpenKvDataFiles can count on open files.
 */
#include "invoicing/kv_data_files.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "store/billing/save_journal.h"
#include "store/directory/data_setup.h"
#include "store/directory/settle_directory.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

[[noreturn]] void NotReady(const std::string& title, const std::string& why) {
  // Closes whatever an earlier step had opened, such as the customer files when the invoice files
  // fail.
  store::CloseDataFiles();
  common::SetColors(15, 1);
  common::ClearScreen();
  common::WarningBeep();
  common::DrawBox(8, 8, 16, 74, 79, 15);
  common::ShowPrompt(title, 10, 0, 15, false);
  // Cut to 60 characters so that a long reason stays inside the box.
  common::ShowPrompt(common::UpperCase(why).substr(0, 60), 12, 0, 14, false);
  common::ShowPrompt("Check The Data Files With 'kvdata check', Or Restore", 13, 0, 14, false);
  common::ShowPrompt("Them From Their Backup Copies (Reconfigure Program).", 14, 0, 14, false);
  common::HitAnyKey(19);
  common::SetColors(7, 0);
  common::ClearScreen();
  common::EndProgram(1);
}

}  // namespace

void OpenKvDataFiles() {
  store::SettleResult settled = store::SettleDataDirectory([](const store::LeftoverResult& leftovers) {
    // NotReady ends the program, so the true below is reached only when the leftovers gave no
    // failure.
    if (!leftovers.failure.empty()) NotReady("NEW DATA FILES ARE NOT ALL IN PLACE", leftovers.failure);
    return true;
  });
  if (!settled.save.done()) NotReady("AN UNFINISHED CHANGE CANNOT BE UNDONE", settled.save.failure);
  if (store::DataFilesNeedPreparing()) {
    common::SetColors(15, 1);
    common::ClearScreen();
    common::ShowPrompt(store::kPreparingNotice, 10, 0, 31, false);
    common::WorkingBox(13);
    common::WaitTicks(1);  // shows the notice
    store::SetupResult prepared = store::PrepareDataFiles();
    if (!prepared.done) NotReady("THE DATA FILES CANNOT BE MADE READY", prepared.failure);
  }
  if (!store::OpenCustomerFiles())
    NotReady("THE CUSTOMER FILES CANNOT BE OPENED", "An Index File Is Damaged, Or The Disk Is Full.");
  if (!store::OpenInvoiceFiles())
    NotReady("THE INVOICE FILES CANNOT BE OPENED", "An Index File Is Damaged, Or The Disk Is Full.");
  // A closed terminal ends kv as its own way out does: the journal's checkpoint, the files closed.
  common::OnHangUp(CloseKvDataFiles);
}

void CloseKvDataFiles() {
  // The checkpoint is made while the data files are still open, before they are closed.
  store::CheckpointSaveJournal();
  store::CloseDataFiles();
}

}  // namespace invoicing
