// The stand-in for the suite's main program KV.EXE: a small menu that starts the other programs of
// the suite with the hand-off file, as the main program does.
#pragma once

namespace standins {

// The menu's entry function; ends by starting another program or, with F10, by leaving to the shell.
void KvMain();

}  // namespace standins
