#include "reports/control/read_write_error.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reports/control/data_files.h"
#include "reports/control/report_state.h"
#include "store/records/record_files.h"
#include "store/directory/reindex.h"
#include "store/index/directory_flush.h"

namespace control {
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

constexpr const char* kHelpText[] = {
    "To Replace The Damaged Record Files By Their Backup Copies, Choose",
    "Selection #3: CUSTOMER.BAK And INVOICE.BAK Are Copied Over The",
    "Record Files, And The Main Program Builds The Index Files Again.",
    "",
    "If The (*.BAK) Files Are Missing Or Damaged Too, Restore Other",
    "Backup Copies (From Your Backup Diskettes) With The Reconfigure",
    "Program, Or Check The Disk With The DOS Disk Check (CHKDSK).",
    "",
    "As A Last Resort, Delete The Damaged (*.REC) Data File And Start",
    "The Main Program KV.EXE Again: It Makes A New, Empty Data File.",
};

[[noreturn]] void EndCleared(int status) {
  common::SetColors(7, 0);
  common::ClearScreen();
  common::EndProgram(status);
}

// Choice 3: the backup copies replace the record files. Both must exist before either copy starts,
// and each copy takes the place of its record file only once it is whole (common::FileCopy), so a
// failed copy leaves that record file as it was.
[[noreturn]] void ConvertBackups() {
  if (!common::FileExists("INVOICE.BAK") || !common::FileExists("CUSTOMER.BAK")) {
    common::AskBox("MISSING *.BAK FILES - EXITING PROGRAM", 10, 0);
    EndCleared(1);
  }
  if (common::FileCopy("CUSTOMER.BAK", "CUSTOMER.REC") != 0) {
    common::WarningBeep();
    common::AskBox("CANNOT COPY CUSTOMER.BAK - NO DATA FILE WAS CHANGED", 10, 0);
    EndCleared(1);
  }
  if (common::FileCopy("INVOICE.BAK", "INVOICE.REC") != 0) {
    common::WarningBeep();
    common::AskBox("CANNOT COPY INVOICE.BAK - ONLY CUSTOMER.REC WAS REPLACED", 10, 0);
    EndCleared(1);
  }
  common::StartProgram(MainProgram);
}

}  // namespace

std::string ReadWriteErrorLine(std::string_view where, int status) {
  return "ERROR: " + std::string(where) + StatusText(status);
}

void ShowReadWriteError(std::string_view where) { ShowReadWriteError(where, store::FileStatus); }

void ShowReadWriteError(std::string_view where, int status) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
  const std::string line = ReadWriteErrorLine(where, status);
  common::DrawBox(1, 1, 19, 81, 79, 15);
  common::ShowPrompt(line, 2, 0, 15, false);
  common::ShowPrompt("Program 'Restart' needed (Choose Selection #1). If this screen shows", 4, 0, 14, false);
  common::ShowPrompt("itself a 2nd time, then choose Selection #2 (System ReBoot). If this", 5, 0, 14, false);
  common::ShowPrompt("screen shows itself a 3ed time, then the (*.REC) Data Files are bad.", 6, 0, 14, false);
  int row = 8;
  for (const char* help : kHelpText) common::ShowPrompt(help, row++, 0, 14, false);

  CloseDataFiles();
  for (const std::string& index : store::IndexFileNames()) common::FileDelete(index);
  // The deletes on the disk before the screen tells that the indexes are built again: else a power
  // cut could bring back indexes the failed change left half written. Should the directory not
  // reach the disk, the next start still settles them (the change's journal puts back their
  // nodes, or they are built again): the failure is kept as the closing's is, and the screen stays.
  if (const int error = store::FlushDirectoryOf(store::kInvNameFile); error != 0) store::FileStatus = error;

  common::WarningBeep();
  common::DrawBox(21, 10, 23, 71, 79, 112);
  common::ShowPrompt(" 1:ReStart   2:ReBoot   3:ConvertBackUps   4:Exit:  ", 22, 0, 15, true);
  common::Locate(22, 65);
  common::ShowCursor(true);
  std::string choice = "1234";
  common::ReadMenuKey(choice);
  if (common::ResultKey != 0) common::EndProgram(1);  // a function, cursor or page key: out at once
  if (choice == "1") common::StartProgram(MainProgram);
  if (choice == "2") common::WarmRestart();
  if (choice == "3") ConvertBackups();
  EndCleared(1);
}

}  // namespace control
