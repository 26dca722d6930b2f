// The files a program brings with it, for a data directory that does not hold them.
//
// Under DOS a program opened its overlay (SCREENS.OVL) in the current directory, which was also
// the program's own directory. Here the data directory and the programs' directory are apart: an
// overlay that the data directory does not hold is read from the programs' own files instead,
// beside the executable (the build tree, bin/) or in ../share/miro-plus/ of an installed tree.
// The data directory's own copy always comes first, and only reading goes elsewhere: a file that
// is written, renamed or deleted is always the data directory's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where the programs started from programDirectory keep their own files, in the order searched:
// the directory itself, then ../share/miro-plus/ beside it. None when programDirectory is empty.
std::vector<std::string> ProgramFileDirectories(std::string_view programDirectory);

// True for the name of an overlay on the current drive: "SCREENS.OVL", "\SCREENS.OVL", "C:SCREENS.OVL".
bool IsOverlayName(std::string_view name);

// The host path of the first readable regular file of that name (matched without regard to case)
// in the directories, in order; empty when there is none.
std::string FindProgramFile(const std::vector<std::string>& directories, std::string_view name);

}  // namespace platform
