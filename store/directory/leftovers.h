// What an unfinished build or save leaves in a data directory, found and put right in one place.
// The programs and kvdata call SettleLeftovers (through SettleDataDirectory, settle_directory.h)
// before they open the data files; the data directory's lock keeps every other program of the
// suite out meanwhile, so nothing found is in use.
//
// Put right:
//  - NEWFILES.LST, a replacement of files that was made but not finished (replace_files.h): the
//    moves that are left are made;
//  - the new files of an index rebuild, an import or the demo data that never got renamed:
//    CUSTNAME.NEW, CUSTNUMB.NEW, INVNAME.NEW, INVNUMB.NEW, ACCREC.NEW, CUSTOMER.NEW, INVOICE.NEW
//    (only those three write them, each under the lock, and each renames them only when whole);
//  - the temporary files of a save or copy that never got renamed: KV.$$$ (KV.CNF), CUSTOMER.$$$
//    and INVOICE.$$$ (the backup copies), NEWFILES.$$$ (the list);
//  - the undo journals of the five indexes that hold nothing anyone can put back (cleared, or cut
//    short while they were written), or whose index file is gone;
//  - a link or anything else that is not a file at the name of a journal (INVOICE.SVJ and the five
//    *.JNL) or of one of the temporary files above: the suite makes those only as new files, so it
//    is no leftover of the suite's, and it would keep every update from being journalled.
// Everything else that looks left over is left alone: a journal that is never put back (of the
// older layout, or of an index replaced or changed since), any other *.NEW, *.$$$ or *.JNL, a
// replacement list that cannot be read. kvdata check changes nothing: ListLeftovers names both
// kinds for it, each with what becomes of it.
#pragma once

#include <string>
#include <vector>

namespace store {

struct LeftoverResult {
  std::vector<std::string> removed;   // files deleted, by name
  std::vector<std::string> finished;  // files put in place by an unfinished replacement
  std::string failure;                // when a replacement could not be finished: why
};

LeftoverResult SettleLeftovers();

// Every leftover, one line each, beginning with the file's name: what SettleLeftovers puts right
// (saying that the next start does it) and what it leaves alone.
std::vector<std::string> ListLeftovers();

}  // namespace store
