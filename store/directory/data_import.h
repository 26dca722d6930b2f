// kvdata import: customers and invoices from CSV files (record_csv.h) added to the record files of
// the current directory, after the records already there.
//
// Every row is checked first: the form of every field, customer numbers and invoice numbers that
// are not yet on file or in the CSV. An invoice may name a customer number that is on file, in the
// customer CSV or nowhere (a cash sale, a customer since removed), as the record files allow.
// When anything is wrong, the faults are listed with their file, line and column (the first
// kListedProblems of them, all counted) and nothing is written at all; so too when the record files
// would grow past the largest the suite keeps (store/records/record_limits.h).
//
// The CSV files are read twice, each time as a stream: first to check every row, keeping only the
// numbers of the rows (4 bytes and the line), then to write the new record files beside the old
// ones. The five indexes are built from the new record files (reindex.h), and the new files take
// the places of the old in one replacement (replace_files.h). So the memory taken does not grow
// with the files but for those numbers and the keys the rebuild sorts. The directory is forced to
// disk once the new files are whole (so that a replacement list a power cut leaves finds them all)
// and again once they are in place, before the import says it is done.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/csv/csv_reader.h"
#include "store/directory/work_progress.h"

namespace store {

struct ImportFile {
  std::string name;  // as the problems name it; empty: no such file
  // The text from its start, anew at each call; nullptr when the file cannot be read.
  std::function<std::unique_ptr<TextSource>()> open;
};
// A file whose text is held in memory.
ImportFile ImportText(std::string name, std::string text);

constexpr size_t kListedProblems = 1000;

struct ImportResult {
  bool done = false;
  std::vector<std::string> problems;  // the faults of the CSV files, one line each (the first ones)
  size_t problemCount = 0;            // every fault found
  std::string failure;                // a failure to read or write the files, or a limit passed
  int customersAdded = 0;
  int invoicesAdded = 0;
};

// Forces the current drive's directory to disk (the new files' names, the replacements made), so
// that a power cut keeps them: empty, or what failed ("cannot force the data directory to disk
// <when> (...)").
std::string ForceDirectory(const char* when);

// Either file may be missing (empty name).
ImportResult ImportRecords(const ImportFile& customers, const ImportFile& invoices, const ProgressReport& progress = {});

}  // namespace store
