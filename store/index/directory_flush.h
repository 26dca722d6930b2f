// A data file's directory entry made to last: after a file beside the data is created, renamed
// over another or deleted, the entry is on the disk only once the directory itself is forced there.
// Every create, rename and delete whose result the user is told of (or that a later step relies on
// after a power cut) is followed by this before the program goes on.
#pragma once

#include <string_view>

namespace store {

// Forces the directory of the named file to disk: the drive its name gives ("A:INVOICE.BAK"), else
// the current one. 0 or the DOS error.
int FlushDirectoryOf(std::string_view fileName);

}  // namespace store
