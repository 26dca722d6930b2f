// kvdata import: customers and invoices from CSV files (record_csv.h) added to the record files of
// the current directory, after the records already there.
//
// Every row is checked first: the form of every field, customer numbers and invoice numbers that
// are not yet on file or in the CSV. An invoice may name a customer number that is on file, in the
// customer CSV or nowhere (a cash sale, a customer since removed), as the record files allow.
// When anything is wrong, every fault is listed with its file, line and column and nothing is
// written at all. Otherwise the record files are written beside the old ones, the five indexes
// are built from them, and the new files take the places of the old.
#pragma once

#include <string>
#include <vector>

namespace store {

struct ImportFile {
  std::string name;  // as the problems name it
  std::string text;  // the CSV text
};

struct ImportResult {
  bool done = false;
  std::vector<std::string> problems;  // the faults of the CSV files, one line each
  std::string failure;                // a failure to read or write the data files
  int customersAdded = 0;
  int invoicesAdded = 0;
};

// Either file may be missing (empty name).
ImportResult ImportRecords(const ImportFile& customers, const ImportFile& invoices);

}  // namespace store
