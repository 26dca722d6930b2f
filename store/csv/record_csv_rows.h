// The rows of a record CSV file read into the bytes of their records by several threads at once:
// this thread reads the text and finds the rows and their fields, in batches of rows; the other
// threads read the fields of a batch into its records (RecordCsvColumns::ReadRow) while this one
// finds the rows of the next batch. The batches are handed on in the order of the file. Every call
// on the platform is this thread's (the source is read here), and the memory taken is that of a
// few batches, whatever the length of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "store/csv/csv_reader.h"
#include "store/csv/record_csv.h"

namespace store {

// The records of consecutive rows of the file.
struct RecordBatch {
  size_t rows = 0;
  size_t recordLength = 0;
  const uint8_t* records = nullptr;  // rows x recordLength bytes
  const int* lines = nullptr;        // the line of each row
  const uint8_t* sound = nullptr;    // 1 for a row without a fault
  std::span<const uint8_t> Record(size_t row) const { return {records + row * recordLength, recordLength}; }
};

class RecordCsvRows {
 public:
  // threads: those that read fields besides this one (0: this one does it all).
  RecordCsvRows(CsvRecords kind, std::string fileName, TextSource& source, CsvProblems& problems, unsigned threads);
  ~RecordCsvRows();
  RecordCsvRows(const RecordCsvRows&) = delete;
  RecordCsvRows& operator=(const RecordCsvRows&) = delete;

  // Hands every batch to take, in order, each once the faults of its rows are in problems; take
  // returns false to stop. False when the file's first row or its form had a fault (in problems)
  // or the source failed (readFailed()), or take stopped.
  bool ForEachBatch(const std::function<bool(const RecordBatch&)>& take);
  int ColumnOf(const std::string& name) const;
  bool readFailed() const;

  // The threads worth using here: a few, as the host has cores.
  static unsigned Threads();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace store
