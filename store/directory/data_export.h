// kvdata export: the records of a record file as CSV rows (record_csv.h), the header record left
// out. The file is read in large pieces and the rows are made in one buffer, handed on a piece at a
// time, so the memory taken is the same for a file of any length.
#pragma once

#include <functional>
#include <string_view>

#include "store/csv/record_csv.h"

namespace store {

// Hands the column row and then the rows of the records (CUSTOMER.REC or INVOICE.REC of the current
// directory) to write, in pieces; write returns false to stop (the output failed). 0, or the DOS
// error of opening or reading the file (-1: the file ended earlier than its size said).
int ExportRecords(CsvRecords kind, const std::function<bool(std::string_view)>& write);

}  // namespace store
