// The main program's read/write error screen: a change of the data files failed after it began to
// write. Its journal entry is left for the undo at the next start; the screen closes the data
// files, deletes the five index files (the next start builds them again from the record files),
// and offers to start again, to put the backup copies in place of the record files, or to leave.
// It looks and answers as the reports program's screen does.
#pragma once

#include <string_view>

namespace invoicing {

// "ERROR: " + where + the text of the status (index codes 1 to 7; any other status is a system
// read/write error). Never returns.
[[noreturn]] void ShowWriteError(std::string_view where, int status);

}  // namespace invoicing
