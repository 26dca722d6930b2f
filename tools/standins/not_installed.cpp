/*
 * Puts up a notice box with the given name and description in place of a program, waits for a key
 * and starts KV.EXE.
 */
#include "tools/standins/not_installed.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"

namespace standins {

void NotInstalledMain(std::string_view programName, std::string_view what) {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::DrawBox(7, 12, 17, 70, 79, 15);
  common::ShowPrompt(std::string("\"") + std::string(programName) + "\"", 9, 0, 15, false);
  common::ShowPrompt(std::string(what), 11, 0, 14, false);
  common::ShowPrompt("This program is not part of this installation.", 13, 0, 15, false);
  common::ShowPrompt("Press any key to return to the main menu.", 15, 0, 14, true);
  common::WaitAnyKey();
  // Clears the notice away in plain colours before the next program starts.
  common::SetColors(7, 0);
  common::ClearScreen();
  common::StartProgram("KV.EXE");
}

}  // namespace standins
