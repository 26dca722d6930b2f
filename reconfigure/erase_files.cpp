// Selection 13: CUSTOMER.REC or INVOICE.REC emptied after two confirmations. The file is replaced
// by one that holds only its header record, and the file's indexes by the empty indexes of a new
// data directory, so that the other programs find a new, empty data file and never the indexes of
// the old one.
#include <optional>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/backup_menu.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "store/directory/data_setup.h"

namespace reconfigure {
namespace {

void DrawTitle() {
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 24, 4, 55, 79, 15);
  common::ShowPrompt(" ERASE EXISTING DATA FILES ", 3, 0, 15, false);
}

// True when the user goes on past the warning.
bool ContinuePastWarning() {
  DrawTitle();
  common::DrawBox(6, 4, 20, 78, 79, 15);
  common::ShowPrompt("CAUTION: CARELESS USE OF THIS ROUTINE CAN DELETE IMPORTANT FILES", 7, 0, 15, false);
  const char* const kLines[] = {
      "This routine is intended for use ONLY when you wish to clear out",
      "ALL existing records in either the Customer or Invoice (or both)",
      "files. You might use this routine to eliminate the 'Sample' data",
      "files we included with KV,  or you might use this routine at the",
      "end of a year (or any period of time) to delete the old records,",
      "(after you have Backup Copies made). When these routines are run",
      "the selected file will be erased and then overwritten with a new",
      "and Empty data file. UNDELETE Will NOT Work. USE WITH CAUTION!! ",
  };
  int row = 9;
  for (const char* line : kLines) common::ShowPrompt(line, row++, 0, 14, false);
  common::ShowPrompt("Continue Or Quit? (C/Q): ", 18, 0, 15, true);
  ReadChoiceKey("CQ");
  return !(common::ResultKey == 0 && common::LastKeyText == "Q");
}

// The file chosen: its kind, or nothing (an empty name) for a key that chose none.
struct Choice {
  bool quit = false;
  std::optional<RecordFileKind> kind;
  std::string Name() const { return kind ? RecordFileName(*kind) : ""; }
};

Choice ChooseFile() {
  DrawTitle();
  common::DrawBox(6, 19, 16, 61, 79, 15);
  common::ShowPrompt("CUSTOMER DATA FILE - 'CUSTOMER.REC'", 8, 0, 14, false);
  common::ShowPrompt("INVOICE DATA FILE -- 'INVOICE.REC'", 10, 0, 14, false);
  common::ShowPrompt("QUIT -- DON'T DELETE ANYTHING", 12, 0, 14, false);
  common::ShowPrompt("Delete Which File? (C/I/Q): ", 14, 0, 15, true);
  ReadChoiceKey("CIQ");
  Choice choice;
  if (common::ResultKey != 0) return choice;  // Esc, F1, F10, Up: no file
  if (common::LastKeyText == "Q") {
    choice.quit = true;
  } else {
    choice.kind = common::LastKeyText == "C" ? RecordFileKind::kCustomers : RecordFileKind::kInvoices;
  }
  return choice;
}

void Erase(const Choice& choice) {
  const std::string name = choice.Name();
  common::ShowPrompt(std::string(40, ' '), 20, 0, 15, false);
  if (!choice.kind || store::FileMissing(name)) {
    ConsoleBeep();
    common::ShowPrompt(" NO SUCH FILE - " + name + " ", 20, 0, 15, false);
    WaitForAnyKey();
    return;
  }
  if (!DataFilesReady(23)) return;
  std::string failure = WhileWorking(23, [&] { return EmptyRecordFile(*choice.kind); });
  if (failure.empty()) {
    common::ShowPrompt(" " + name + " HAS BEEN DELETED ", 20, 0, 15, false);
    WaitForAnyKey();
    return;
  }
  // The old file and its indexes are as they were: the user is told so, and why.
  ConsoleBeep();
  NoticeBox("UNABLE TO ERASE " + name + ": " + common::UpperCase(failure), 23);
}

}  // namespace

void EraseDataFiles() {
  if (!ContinuePastWarning()) return;
  Choice choice = ChooseFile();
  if (choice.quit) return;
  common::ShowPrompt(" Once Erased - Gone Forever ", 20, 0, 207, false);
  common::ShowPrompt("DELETE " + choice.Name() + " - Are You Sure? (Y/N): ", 18, 0, 15, true);
  ReadChoiceKey("YN");
  if (common::ResultKey != 0 || common::LastKeyText != "Y") return;
  Erase(choice);
}

}  // namespace reconfigure
