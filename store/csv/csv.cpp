#include "store/csv/csv.h"

namespace store {

CsvText ParseCsv(std::string_view text) {
  CsvText result;
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    std::string field;
    bool rowDone = false;
    while (!rowDone) {
      field.clear();
      if (i < text.size() && text[i] == '"') {
        // A quoted field: up to the closing quote; "" stands for one quote.
        int startLine = line;
        ++i;
        while (true) {
          if (i >= text.size()) {
            result.errorLine = startLine;
            result.error = "a quoted field has no closing quote";
            return result;
          }
          char c = text[i++];
          if (c == '"') {
            if (i < text.size() && text[i] == '"') {
              field += '"';
              ++i;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          result.errorLine = line;
          result.error = "a quoted field is followed by more text";
          return result;
        }
      } else {
        while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
          if (text[i] == '"') {
            result.errorLine = line;
            result.error = "a double quote inside a field that does not start with one";
            return result;
          }
          field += text[i++];
        }
      }
      row.fields.push_back(field);
      if (i >= text.size()) {
        rowDone = true;
      } else if (text[i] == ',') {
        ++i;
      } else {
        if (text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
        ++line;
        rowDone = true;
      }
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (char c : field) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace store
