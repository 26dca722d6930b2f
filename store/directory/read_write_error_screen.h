// The read/write error screen the reports program and the main program show when a change of the
// data files fails after it began to write: all work stops, the data files are closed, the five
// index files are deleted (the main program builds them again from the record files) and four ways
// on are offered. The two programs differ only in the help under the first lines, how they close
// their data files and which program they start again.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace store {

// "ERROR: " + where + the text of the status (index codes 1 to 7; any other status reads as a
// system read/write error).
std::string ReadWriteErrorLine(std::string_view where, int status);

struct ReadWriteErrorScreen {
  std::span<const char* const> help;  // the rows from 8 on
  void (*closeDataFiles)();
  std::string_view mainProgram;       // started again by choices 1 and 3
};

// Shows the screen for the failure at `where` with the status the failing operation left, and
// acts on the user's choice: 1 starts the main program again, 2 ends the program and starts the
// main program (a Linux computer is not restarted), 3 puts CUSTOMER.BAK and INVOICE.BAK in the
// places of the record files, both or neither (RestoreBackupCopies), and starts the main program,
// 4 ends the program. A function, cursor or page key ends it at once. Never returns.
[[noreturn]] void ShowReadWriteErrorScreen(std::string_view where, int status, const ReadWriteErrorScreen& screen);

}  // namespace store
