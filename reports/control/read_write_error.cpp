/*
 * Hands a failed file operation to the store's error screen, together with what differs for this
 * program: its help text, its way of closing the files and the program to start next.
 */
#include "reports/control/read_write_error.h"

#include "reports/control/data_files.h"
#include "reports/control/report_state.h"
#include "store/directory/read_write_error_screen.h"
#include "store/records/record_files.h"

namespace control {
namespace {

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

}  // namespace

std::string ReadWriteErrorLine(std::string_view where, int status) { return store::ReadWriteErrorLine(where, status); }

// The status is passed by value before the screen closes the files, so a later change of
// store::FileStatus cannot alter the reported cause.
void ShowReadWriteError(std::string_view where) { ShowReadWriteError(where, store::FileStatus); }

void ShowReadWriteError(std::string_view where, int status) {
  // CloseDataFiles is the one in control, which checkpoints the save journal before it closes the
  // files.
  store::ShowReadWriteErrorScreen(where, status, {kHelpText, CloseDataFiles, MainProgram});
}

}  // namespace control
