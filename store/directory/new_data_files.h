// New data files put in place whole: a record file is written beside the live one (CUSTOMER.NEW,
// INVOICE.NEW: an import, the demo data, a restored or emptied file), then its indexes are built
// from it and the record files and indexes take their places as one replacement, so a program
// stopped at any moment leaves either the old files or the new ones, never record files with
// indexes of others.
#pragma once

#include <string>
#include <vector>

#include "store/directory/reindex.h"

namespace store {

inline constexpr const char* kNewCustomerFile = "CUSTOMER.NEW";
inline constexpr const char* kNewInvoiceFile = "INVOICE.NEW";

// A record file written whole beside the live one (CUSTOMER.NEW for CUSTOMER.REC).
struct NewRecordFile {
  std::string newName;
  std::string name;
};

// How putting new files in place ended.
struct PutInPlaceResult {
  enum class Outcome {
    kInPlace,       // every file is in place
    kBuildFailed,   // an index could not be built (failure says why); nothing has changed
    kNotAllInPlace, // the replacement was made whole and the next start of a program finishes it
    kNotReplaced,   // the replacement list could not be written; nothing has changed
  };
  Outcome outcome = Outcome::kInPlace;
  std::string failure;  // kBuildFailed: what failed
  int error = 0;        // kNotAllInPlace, kNotReplaced: the DOS error of the replacement
};

// Builds the named indexes (all five when the list is empty) from the new record files named in
// from, then puts the record files and the indexes in place as one replacement. On kBuildFailed
// and kNotReplaced the new index files are gone; the new record files are the caller's.
PutInPlaceResult PutNewFilesInPlace(const std::vector<NewRecordFile>& records, const std::vector<std::string>& indexes,
                                    const RecordSources& from, const BuildOptions& how = {});

// All seven new data files: empty on success, else what failed. On a failure before the
// replacement nothing has changed; a replacement whose list stands whole is finished by the next
// start of a program of the suite.
std::string PutNewDataFilesInPlace(const BuildOptions& how = {});
// The second half, for a caller that has built the five new indexes (NAME.NEW, whole and flushed)
// itself: puts them in place with the two new record files, as PutNewDataFilesInPlace does.
std::string PutBuiltDataFilesInPlace();

}  // namespace store
