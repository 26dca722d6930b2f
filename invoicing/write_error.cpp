/*
 * Supplies the main program's advice text and clean-up function to the error screen in store,
 * which does the work. Nothing is closed here: CloseKvDataFiles is handed over uncalled.
 */
#include "invoicing/write_error.h"

#include "invoicing/kv_data_files.h"
#include "store/directory/read_write_error_screen.h"

namespace invoicing {
namespace {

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

}  // namespace

// The header declares this function noreturn, so control must not come back from the call below;
// falling off the end would be undefined behaviour.
void ShowWriteError(std::string_view where, int status) {
  store::ShowReadWriteErrorScreen(where, status, {kWhatToDo, CloseKvDataFiles, "KV.EXE"});
}

}  // namespace invoicing
