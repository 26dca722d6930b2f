// The read/write error screen: when an update of the invoice file or its indexes fails in the
// middle of saving an invoice, the program stops all work, closes the data files, deletes the five
// index files (the main program builds them again from the record files) and offers four ways on.
#pragma once

#include <string>
#include <string_view>

namespace control {

// The error line: "ERROR: " + where + the text of the index status (1 to 7; any other status
// reads as a system read/write error).
std::string ReadWriteErrorLine(std::string_view where, int status);

// Shows the screen for the failure at `where` ("INVOICE(SaveData 1)", ...) with the status the
// failing index operation left, and acts on the user's choice: 1 restarts the main program, 2
// ends this program and starts the main program (a Linux computer is not restarted), 3 puts the
// two backup copies in place of the record files, both or neither (only when both exist), and
// restarts the main program, 4 ends the program (store/directory/read_write_error_screen.h).
// Never returns.
[[noreturn]] void ShowReadWriteError(std::string_view where, int status);
// The same with the status the last record or index operation left (store::FileStatus).
[[noreturn]] void ShowReadWriteError(std::string_view where);

}  // namespace control
