// A CSV file named on kvdata's command line, read from the host in pieces as the import asks for
// them (store/csv/csv_reader.h), so that no file is held whole in memory.
#pragma once

#include <memory>
#include <string>

#include "store/csv/csv_reader.h"

namespace kvdata {

// The file at path opened for reading; nullptr when it cannot be opened or is not a regular file
// (a directory, a pipe, a device: the import reads its files twice, first to check every row,
// then to write the records).
std::unique_ptr<store::TextSource> OpenHostTextFile(const std::string& path);

}  // namespace kvdata
