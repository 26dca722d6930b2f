// The stand-ins for STOCKBIN.EXE and CURRENCY.EXE: programs of the suite that are not part of this
// installation. One screen says so; any key starts the main program again.
#pragma once

#include <string_view>

namespace standins {

// programName: "STOCKBIN.EXE"; what: a few words on what that program does.
void NotInstalledMain(std::string_view programName, std::string_view what);

}  // namespace standins
