#include "invoicing/write_error.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "invoicing/kv_data_files.h"
#include "store/directory/reindex.h"
#include "store/index/directory_flush.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

const char* StatusText(int status) {
  switch (status) {
    case 1:
      return " - MATCHING KEY NOT FOUND ";
    case 2:
      return " - DUPLICATE KEY ";
    case 3:
      return " - CANNOT CREATE INDEX FILE";
    case 4:
      return " - INDEX FILE Or INDEX ARRAY PROBLEM ";
    case 6:
      return " - GENERAL I/O ERROR ";
    case 7:
      return " - TOO MANY RECORDS IN FILE ";
    default:
      return " - SYSTEM READ/WRITE ERROR ";
  }
}

// What the user can do, on the rows under the three lines every such screen shows.
constexpr const char* kWhatToDo[] = {
    "The Change Was Not Made: When The Main Program Starts Again, It Puts",
    "The Data Files Back As They Were Before It, Then Builds The Index",
    "Files Again From The Record Files (Choose Selection #1).",
    "",
    "To Replace The Damaged Record Files By Their Backup Copies, Choose",
    "Selection #3: CUSTOMER.BAK And INVOICE.BAK Are Copied Over Them.",
    "If Those Are Missing Or Damaged Too, Restore Other Backup Copies",
    "With The Reconfigure Program, Or Check The Disk (kvdata check).",
    "As A Last Resort, Delete The Damaged (*.REC) Data File: The Main",
    "Program Then Makes A New, Empty One.",
};

[[noreturn]] void EndCleared(int status) {
  common::SetColors(7, 0);
  common::ClearScreen();
  common::EndProgram(status);
}

// Both backup copies must be there before either is copied; each copy takes its record file's
// place only once it is whole (common::FileCopy).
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
  common::StartProgram("KV.EXE");
}

}  // namespace

void ShowWriteError(std::string_view where, int status) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::SetColors(14, 0);
  common::DrawBox(1, 1, 19, 81, 79, 15);
  common::ShowPrompt("ERROR: " + std::string(where) + StatusText(status), 2, 0, 15, false);
  common::ShowPrompt("Program 'Restart' needed (Choose Selection #1). If this screen shows", 4, 0, 14, false);
  common::ShowPrompt("itself a 2nd time, then choose Selection #2 (System ReBoot). If this", 5, 0, 14, false);
  common::ShowPrompt("screen shows itself a 3ed time, then the (*.REC) Data Files are bad.", 6, 0, 14, false);
  int row = 8;
  for (const char* line : kWhatToDo) common::ShowPrompt(line, row++, 0, 14, false);

  CloseKvDataFiles();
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
  if (common::ResultKey != 0) common::EndProgram(1);
  if (choice == "1") common::StartProgram("KV.EXE");
  if (choice == "2") common::WarmRestart();
  if (choice == "3") ConvertBackups();
  EndCleared(1);
}

}  // namespace invoicing
