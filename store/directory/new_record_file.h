// A record file written whole under its new name (CUSTOMER.NEW, INVOICE.NEW: an import, the demo
// data): made new (a file left there by a build that was never put in place goes first), written
// in pieces, forced to disk at the end, and deleted again unless it was finished.
#pragma once

#include <cstdint>
#include <span>

namespace store {

class RecordFileWriter {
 public:
  explicit RecordFileWriter(const char* name);
  ~RecordFileWriter();
  RecordFileWriter(const RecordFileWriter&) = delete;
  RecordFileWriter& operator=(const RecordFileWriter&) = delete;

  // False once anything failed (the file could not be made, a write failed).
  bool ok() const { return ok_; }
  void Write(std::span<const uint8_t> bytes);
  // The next writes go to this byte of the file.
  void MoveTo(int64_t position);
  // Forces the file to disk and closes it: true when it is whole.
  bool Finish();

 private:
  const char* name_;
  int handle_ = -1;
  bool ok_ = false;
  bool finished_ = false;
};

}  // namespace store
