// Function A of the backup menu: CUSTOMER.BAK and INVOICE.BAK, the copies the reports program leaves
// on its way out, put back in the places of the record files, each with its indexes built again.
// The two copies are made beside the record files first and then put in place together in one
// replacement, so that the customers and invoices restored belong together: a restore cut short
// (a kill, a power cut) leaves both old files or both restored ones, and a copy that fails restores
// neither. A copy that is missing is reported and the other file is still restored.
#include <algorithm>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

constexpr int kPanelTop = 7;
constexpr int kPanelBottom = 18;
// The widest text the panel can be widened to hold: its frame and a blank on either side.
constexpr size_t kWidestText = 76;

void DrawTitle() {
  ClearProgramScreen();
  common::SetColors(15, 0);
  common::DrawBox(2, 20, 4, 60, 63, 15);
  common::ShowPrompt(" CONVERT BACKUP FILES TO DATA FILES ", 3, 0, 15, false);
}

// The framed panel of the outcome and its lines. It is widened to the widest line it is given,
// so that a long reason is shown whole rather than cut at the frame.
class OutcomePanel {
 public:
  void Draw() const {
    common::DrawBox(kPanelTop, left_, kPanelBottom, right_, 63, 15);
    for (const Line& line : lines_) common::ShowPrompt(line.text, line.row, 0, line.attribute, line.cursor);
  }
  void Show(int row, std::string text, int attribute, bool cursor = false) {
    text.resize(std::min(text.size(), kWidestText));
    std::erase_if(lines_, [&](const Line& line) { return line.row == row; });
    lines_.push_back({row, text, attribute, cursor});
    // The frame (the box's columns left to right - 1) stands a blank away from the centred text.
    const int start = std::max(common::CentredOffset(platform::kColumns, static_cast<int>(text.size())), 1);
    const int left = std::max(1, start - 2);
    const int right = std::min(platform::kColumns + 1, start + static_cast<int>(text.size()) + 2);
    if (left < left_ || right > right_) {
      left_ = std::min(left_, left);
      right_ = std::max(right_, right);
      Draw();
      return;
    }
    common::ShowPrompt(text, row, 0, attribute, cursor);
  }

 private:
  struct Line {
    int row;
    std::string text;
    int attribute;
    bool cursor;
  };
  std::vector<Line> lines_;
  int left_ = 15;
  int right_ = 65;
};

// One record file of the restore: its .BAK copy and the first of its three rows (the copy's name,
// the outcome, and why it failed).
struct RestoredFile {
  RecordFileKind kind;
  std::string backup;
  int row;
  std::string File() const { return RecordFileName(kind); }
};

void ShowFailed(OutcomePanel& panel, const RestoredFile& file, const std::string& why) {
  panel.Show(file.row + 1, "ERROR: UNABLE TO COPY FILE", 207);
  panel.Show(file.row + 2, common::UpperCase(why), 15);
}

// Copies the .BAK beside its record file: true when the copy is there. A missing copy is reported
// and nothing at all happens to its record file.
bool CopyBeside(OutcomePanel& panel, const RestoredFile& file, bool& failed) {
  if (!common::FileExists(file.backup)) {
    ConsoleBeep();
    panel.Show(file.row, " MISSING FILE - " + file.backup + " ", 15);
    panel.Show(file.row + 1, "UNABLE TO BACKUP " + file.File(), 15);
    return false;
  }
  panel.Show(file.row, "Copying " + file.backup + " To " + file.File(), 15);
  std::string failure = WhileWorking(file.row + 2, [&] { return CopyBesideRecordFile(file.backup, file.kind); });
  if (failure.empty()) return true;
  ConsoleBeep();
  ShowFailed(panel, file, failure);
  failed = true;
  return false;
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
  OutcomePanel panel;
  panel.Draw();
  if (!DataFilesReady(12)) return;
  const RestoredFile kFiles[] = {{RecordFileKind::kCustomers, "CUSTOMER.BAK", 9},
                                 {RecordFileKind::kInvoices, "INVOICE.BAK", 13}};
  std::vector<const RestoredFile*> copied;
  bool failed = false;
  for (const RestoredFile& file : kFiles) {
    if (CopyBeside(panel, file, failed)) copied.push_back(&file);
  }
  std::vector<RecordFileKind> kinds;
  for (const RestoredFile* file : copied) kinds.push_back(file->kind);
  if (failed) {
    // The restored files must belong together: with one copy failed, the other is not put in
    // place either.
    DropNewCopies(kinds);
    for (const RestoredFile* file : copied) {
      panel.Show(file->row + 1, "ERROR: UNABLE TO COPY FILE", 207);
      panel.Show(file->row + 2, "KEPT AS IT WAS: THE OTHER FILE CANNOT BE COPIED", 15);
    }
  } else if (!kinds.empty()) {
    std::string failure = WhileWorking(16, [&] { return PutRecordFilesInPlace(kinds); });
    if (!failure.empty()) ConsoleBeep();
    for (const RestoredFile* file : copied) {
      if (failure.empty()) {
        panel.Show(file->row + 1, "Successful Backup", 14);
      } else {
        ShowFailed(panel, *file, failure);
      }
    }
  }
  panel.Show(16, "Press Any Key To Continue...", 14, true);
  WaitForAnyKey();
}

}  // namespace reconfigure
