// The packing-list program CRATEDOC: start-up from the hand-off file, the choice of the list file,
// the main menu with its actions, and the way back to the suite's main program.
#pragma once

#include <string>
#include <string_view>

namespace packing {

// The program's entry function. Ends by starting KV.EXE.
void CrateDocMain();

// The file-name screen: sets ListFileName and returns true, or returns false when the user gives
// up with Esc or F10. A name that is not a plain list-file name is refused and asked again.
bool ChooseListFile();

// The file chooser over the files of the current directory that match the patterns (several may be
// given, separated by blanks). Returns the chosen file's name ("MAY.CTN"), or an empty name for Esc
// or when no file matches.
std::string ChooseFileFromDirectory(std::string_view patterns, std::string_view title);

// The main menu until LOAD or DELETE asks for another list file (returns) or QUIT leaves.
void RunMenu();

// Starts KV.EXE; withStandby first shows the standby notice.
[[noreturn]] void QuitToMain(bool withStandby);

}  // namespace packing
