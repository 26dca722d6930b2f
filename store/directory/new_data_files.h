// A whole new set of data files (an import, the demo data): the two record files are written
// beside the live ones as CUSTOMER.NEW and INVOICE.NEW, then PutNewDataFilesInPlace builds the five
// indexes from them and puts all seven new files in place as one replacement, so a program stopped
// at any moment leaves either the old files or the new ones, never record files with indexes of
// others.
#pragma once

#include <string>

#include "store/directory/reindex.h"

namespace store {

inline constexpr const char* kNewCustomerFile = "CUSTOMER.NEW";
inline constexpr const char* kNewInvoiceFile = "INVOICE.NEW";

// Empty on success, else what failed. On a failure before the replacement nothing has changed;
// a replacement whose list stands whole is finished by the next start of a program of the suite.
std::string PutNewDataFilesInPlace(const BuildOptions& how = {});
// The second half, for a caller that has built the five new indexes (NAME.NEW, whole and flushed)
// itself: puts them in place with the two new record files, as PutNewDataFilesInPlace does.
std::string PutBuiltDataFilesInPlace();

}  // namespace store
