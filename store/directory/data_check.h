// The check of a whole data directory (kvdata check): every record of CUSTOMER.REC and
// INVOICE.REC and every entry of the five index files, each problem on a line of its own:
//  - a save journal left by an invoice save that did not finish (save_recovery.h);
//  - the record files: missing, unreadable, a length that is not a whole number of records, a
//    first record that is not the header record;
//  - every index file: each broken rule of the file itself (index_check.h);
//  - a record without the keys it should have (reindex.h says which), a key that points to a
//    record that does not exist, to an erased record or to a record whose key it is not; an unpaid
//    invoice missing from ACCREC.NDX and a paid one in it; two live records with one number.
#pragma once

#include <string>
#include <vector>

namespace store {

struct DataCheckResult {
  bool readable = true;  // false: the directory itself could not be read
  std::vector<std::string> problems;
};

DataCheckResult CheckDataFiles();

}  // namespace store
