// The main program kv (KV.EXE): its main menu, the customer file and the invoice file, and the
// start of the suite's other programs.
//
// At its start it reads KV.CNF, makes the data files ready and opens them (kv_data_files.h). Started
// by the reports program's "C" or "I" (the start wish, platform::Platform::startWish) it opens in
// the customer file or the invoice file; started otherwise it shows its main menu.
#pragma once

namespace invoicing {

// The program's entry function; ends by starting another program, or with F10 by leaving to the
// shell.
void KvMain();

}  // namespace invoicing
