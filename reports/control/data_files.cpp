#include "reports/control/data_files.h"

#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "store/records/record_files.h"
#include "store/billing/save_journal.h"
#include "store/directory/reindex.h"
#include "store/directory/settle_directory.h"

namespace control {
namespace {

// A data file that cannot be used: said in a box, and the program ends.
[[noreturn]] void DataFileProblem(const std::string& title, const std::string& line1, const std::string& line2,
                                  const std::string& line3) {
  store::CloseDataFiles();
  common::SetColors(15, 1);
  common::ClearScreen();
  common::WarningBeep();
  common::DrawBox(8, 8, 16, 74, 79, 15);
  common::ShowPrompt(title, 10, 0, 15, false);
  common::ShowPrompt(line1, 12, 0, 14, false);
  common::ShowPrompt(line2, 13, 0, 14, false);
  common::ShowPrompt(line3, 14, 0, 14, false);
  common::HitAnyKey(19);
  common::SetColors(7, 0);
  common::SetBorder(0);
  common::ClearScreen();
  common::EndProgram(1);
}

// Opens a data file for reading and writing and closes it again: 0 or the DOS error.
int TryOpen(const char* name) {
  int handle = -1;
  int error = common::FileOpen(name, platform::Access::kReadWrite, handle);
  // The probe asks only whether the file opens so; the program opens it again for its work.
  if (error == 0) static_cast<void>(common::FileClose(handle));
  return error;
}

// A data file that is there but cannot be opened for reading and writing (read-only, another
// owner's, a directory or a pipe in its place) says why, rather than that it is missing or damaged.
// A record file is restored from its backup; an index file that is removed is built again.
[[noreturn]] void CannotOpen(const char* name, int error, bool index) {
  DataFileProblem(std::string("DATA FILE CANNOT BE OPENED - \"") + name + "\"",
                  "Cause - " + common::DosErrorText(name, error) + ".",
                  "The Reports Program Reads And Writes This File: Check It",
                  index ? "In The Data Directory; Once Removed, It Is Built Again."
                        : "In The Data Directory, Or Restore It From Its Backup.");
}

// A record file that is missing or cannot be opened for reading and writing: the program ends
// before any file is touched (no index file is made for it).
void CheckRecordFile(const char* name) {
  int error = TryOpen(name);
  if (error == 0) return;
  if (error != platform::kFileNotFound) CannotOpen(name, error, false);
  DataFileProblem(std::string("MISSING OR LOCKED DATA FILE - \"") + name + "\"",
                  "The Reports Program Needs CUSTOMER.REC And INVOICE.REC.",
                  "Start The Main Program KV.EXE To Create Them, Or Restore",
                  "Them From Their Backup Copies (Reconfigure Program).");
}

// An index file that is there must open for reading and writing too; one that is missing is built
// again below.
void CheckIndexFiles() {
  for (const std::string& name : store::IndexFileNames()) {
    int error = TryOpen(name.c_str());
    if (error != 0 && error != platform::kFileNotFound) CannotOpen(name.c_str(), error, true);
  }
}

// An index file that is missing (the read/write error screen deletes them) is built again from
// its record file, rather than made empty by the open, which would hide every record from it.
void RebuildMissingIndexes() {
  std::vector<std::string> missing = store::MissingIndexFiles();
  if (missing.empty()) return;
  common::SetColors(15, 1);
  common::ClearScreen();
  common::DrawBox(11, 14, 13, 67, 79, 15);
  common::ShowPrompt(" BUILDING THE INDEX FILES AGAIN - ONE MOMENT PLEASE ", 12, 0, 143, false);
  platform::Current().WaitTicks(0);  // show the notice while the files are read
  store::RebuildResult rebuilt = store::RebuildIndexFiles(missing);
  if (!rebuilt.done) {
    DataFileProblem("THE INDEX FILES CANNOT BE BUILT AGAIN", rebuilt.failure.substr(0, 60),
                    "Check The Disk, Or Restore The Data Files From Their", "Backup Copies (Reconfigure Program).");
  }
}

// An invoice save that was cut short (a kill, a power cut, the read/write error screen) is
// finished or undone before anything reads the files, so they are as if it had fully happened or
// never begun.
void CheckSaveRecovered(const store::SaveRecoveryResult& recovered) {
  if (recovered.done()) return;
  DataFileProblem("AN UNFINISHED INVOICE SAVE CANNOT BE UNDONE", recovered.failure.substr(0, 60),
                  "Check The Disk, Or Restore The Data Files From Their", "Backup Copies (Reconfigure Program).");
}

void OpenFailed(const char* records) {
  DataFileProblem(std::string("THE ") + records + " FILES CANNOT BE OPENED",
                  "An Index File Is Damaged, Or The Disk Is Full.",
                  "Check The Data Files With 'kvdata check' And Mend",
                  "Them With 'kvdata reindex', Or Restore The Backups.");
}

// What a program stopped half way through a build or an import left is put right before any data
// file is looked at: an import that was complete is finished, a build never renamed is removed.
void CheckLeftoversSettled(const store::LeftoverResult& settled) {
  if (!settled.failure.empty()) {
    DataFileProblem("NEW DATA FILES ARE NOT ALL IN PLACE", settled.failure.substr(0, 60),
                    "Check The Disk, Then Start The Program Again, Or", "Restore The Data Files From Their Backup Copies.");
  }
}

}  // namespace

void OpenDataFiles() {
  // Every data file is looked at once the leftovers are settled, and before the save journal is
  // played: a file that cannot be used ends the program before the journal writes any file.
  store::SettleResult settled = store::SettleDataDirectory([](const store::LeftoverResult& leftovers) {
    CheckLeftoversSettled(leftovers);
    CheckRecordFile(store::kCustomerFile);
    CheckRecordFile(store::kInvoiceFile);
    CheckIndexFiles();
    return true;
  });
  CheckSaveRecovered(settled.save);
  RebuildMissingIndexes();
  if (!store::OpenCustomerFiles()) OpenFailed("CUSTOMER");
  if (!store::OpenInvoiceFiles()) OpenFailed("INVOICE");
}

void CloseDataFiles() {
  store::CheckpointSaveJournal();
  store::CloseDataFiles();
}

}  // namespace control
