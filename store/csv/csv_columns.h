// Inside the record CSV files: a table of columns for one kind of record, and the reading of a
// whole file through it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "store/csv/csv.h"
#include "store/csv/record_csv.h"

namespace store::csv_columns {

template <typename Record>
struct Column {
  std::string name;
  bool required = false;
  // Reads the field into the record: an empty text, or what is wrong with it.
  std::function<std::string(std::string_view, Record&)> read;
  std::function<std::string(const Record&)> write;
};

// The checks of one row that need several fields (an erased record's rules differ): called with
// the record and a function that reports a fault against a named column.
template <typename Record>
using RowCheck = std::function<void(const Record&, const std::function<void(const std::string&, const std::string&)>&)>;

template <typename Record>
std::vector<std::string> Names(const std::vector<Column<Record>>& columns) {
  std::vector<std::string> names;
  for (const auto& column : columns) names.push_back(column.name);
  return names;
}

template <typename Record>
std::vector<std::string> Fields(const std::vector<Column<Record>>& columns, const Record& record) {
  std::vector<std::string> fields;
  for (const auto& column : columns) fields.push_back(column.write(record));
  return fields;
}

template <typename Record>
ParsedRecords<Record> Parse(const std::string& fileName, std::string_view text, const std::vector<Column<Record>>& columns,
                            const Record& blank, const RowCheck<Record>& check, std::vector<CsvProblem>& problems) {
  ParsedRecords<Record> parsed;
  auto problem = [&](int line, int column, const std::string& name, const std::string& what) {
    problems.push_back({fileName, line, column, name, what});
  };
  CsvText csv = ParseCsv(text);
  if (!csv.error.empty()) {
    problem(csv.errorLine, 0, "", csv.error);
    return parsed;
  }
  if (csv.rows.empty()) {
    problem(1, 0, "", "the file is empty: the first row must name the columns");
    return parsed;
  }
  // The header row: which column of the table each field of a row fills.
  const CsvRow& header = csv.rows.front();
  std::vector<const Column<Record>*> order;
  std::map<std::string, int> place;
  for (size_t i = 0; i < header.fields.size(); ++i) {
    const std::string& name = header.fields[i];
    const Column<Record>* found = nullptr;
    for (const auto& column : columns) {
      if (column.name == name) found = &column;
    }
    int at = static_cast<int>(i) + 1;
    if (found == nullptr) {
      problem(header.line, at, name, "not a column name of this file");
    } else if (!place.emplace(name, at).second) {
      problem(header.line, at, name, "the column is named twice");
    }
    order.push_back(found);
  }
  for (const auto& column : columns) {
    if (column.required && place.count(column.name) == 0) {
      problem(header.line, 0, column.name, "the required column " + column.name + " is missing");
    }
  }
  if (!problems.empty()) return parsed;

  for (size_t r = 1; r < csv.rows.size(); ++r) {
    const CsvRow& row = csv.rows[r];
    if (row.fields.size() == 1 && row.fields[0].empty()) continue;  // a blank line
    if (row.fields.size() != order.size()) {
      problem(row.line, 0, "", "the row has " + std::to_string(row.fields.size()) + " fields, the first row " +
                                   std::to_string(order.size()));
      continue;
    }
    Record record = blank;
    size_t before = problems.size();
    for (size_t i = 0; i < order.size(); ++i) {
      std::string what = order[i]->read(row.fields[i], record);
      if (!what.empty()) problem(row.line, static_cast<int>(i) + 1, order[i]->name, what);
    }
    if (problems.size() == before) {
      check(record, [&](const std::string& name, const std::string& what) {
        auto at = place.find(name);
        problem(row.line, at == place.end() ? 0 : at->second, name, what);
      });
    }
    parsed.records.push_back(record);
    parsed.lines.push_back(row.line);
  }
  return parsed;
}

}  // namespace store::csv_columns
