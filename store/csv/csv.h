// Comma-separated text as kvdata reads and writes it: one record a row, fields separated by
// commas, a field that holds a comma, a double quote or a line end written in double quotes with
// each double quote doubled. Rows end with CR LF or LF. The text is UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace store {

struct CsvRow {
  int line = 0;  // the line of the file on which the row starts, from 1
  std::vector<std::string> fields;
};

struct CsvText {
  std::vector<CsvRow> rows;
  // Set when the text is not well formed: the line of the fault and what is wrong.
  int errorLine = 0;
  std::string error;
};

// Splits text into rows; an empty last line does not count as a row (csv_reader.h reads a file of
// any length one row at a time).
CsvText ParseCsv(std::string_view text);
// One row, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);
// One field added to a row: in double quotes, each doubled, when it holds a comma, a double quote
// or a line end.
void AppendCsvField(std::string& line, std::string_view field);

}  // namespace store
