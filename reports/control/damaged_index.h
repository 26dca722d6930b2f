// A report walks an index with IndexFind and IndexNext until FileStatus is not 0. Status 1 is the
// end of the index (or no matching key); any other status means that the index file is damaged,
// and the walk must not pass it off as an index that simply ended. ShowDamagedIndex tells the user
// so: a framed box that names the index file and the tool that checks and mends it, a beep, and a
// key to go on. The walk then ends as at the end of the index.
#pragma once

#include <string_view>

namespace control {

// Shows the damaged-index box for indexFileName (e.g. "ACCREC.NDX"), restores what it covered
// and returns after a key.
void ShowDamagedIndex(std::string_view indexFileName);

}  // namespace control
