/*
 * Splits CSV text held in memory into rows by running a CsvReader over it, and builds rows from
 * fields, with AppendCsvField deciding on the quotes.
 */
#include "store/csv/csv.h"

#include "store/csv/csv_reader.h"

namespace store {

CsvText ParseCsv(std::string_view text) {
  CsvText result;
  TextInMemory source(text);
  CsvReader reader(source);
  while (reader.Next()) {
    CsvRow row;
    row.line = reader.line();
    // Copied, because the reader clears its fields at the next call of Next.
    row.fields.assign(reader.fields().begin(), reader.fields().end());
    result.rows.push_back(std::move(row));
  }
  // Rows read before the fault stay in the result.
  if (!reader.error().empty()) {
    result.errorLine = reader.errorLine();
    result.error = reader.error();
  }
  return result;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    AppendCsvField(line, fields[i]);
  }
  return line + "\r\n";
}

void AppendCsvField(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace store
