// The check of a whole data directory (kvdata check): every record of CUSTOMER.REC and
// INVOICE.REC and every entry of the five index files, each problem on a line of its own:
//  - a save journal left by an invoice save that did not finish (save_recovery.h);
//  - the record files: missing, unreadable, a length that is not a whole number of records, a
//    first record that is not the header record;
//  - every index file: each broken rule of the file itself (index_check.h);
//  - the keys, by what the record files' format promises, so that indexes written by another
//    program of the suite pass as well as this suite's own: a CUSTNAME.NDX key begins with its
//    record's upper-cased last name, a number key holds its record's number, an invoice name key
//    is its record's InvoiceNameKey; a key that points to a record that does not exist or to a
//    live record whose key it cannot be; a live record that no key reaches; an unpaid invoice
//    missing from ACCREC.NDX and a paid one in it; two live records with one number.
// What is unusual but sound is a note, not a problem: a key of an erased record other than the
// erased keys an invoice keeps (the reports skip erased records however they are reached), an
// erased invoice without its erased key, a customer reached by two keys; and each file left by a
// build or save that the programs do not remove (leftovers.h).
#pragma once

#include <string>
#include <vector>

#include "store/directory/work_progress.h"

namespace store {

struct DataCheckResult {
  bool readable = true;  // false: the directory itself could not be read
  std::vector<std::string> problems;
  std::vector<std::string> notes;  // unusual but sound, one line each
};

// Memory stays within a few megabytes beside a few bytes per record, whatever the files hold: the
// keys the records give are sorted (on scratch files where they do not fit) and each index is
// walked in key order beside them. Nothing in the data directory is changed.
DataCheckResult CheckDataFiles(const ProgressReport& progress = {});

}  // namespace store
