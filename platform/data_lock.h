// One program at a time on a data directory.
//
// The running program holds an exclusive lock on the data directory itself (flock on the open
// directory; no lock file is made, so nothing is left behind by a program that died). A second
// program started on the same directory cannot take it and ends before touching a file. The lock
// goes with the process: it is released when the program ends or replaces itself by the next one,
// which takes it again.
#pragma once

#include <string>

namespace platform {

class DataLock {
 public:
  enum class Result { kTaken, kBusy, kFailed };

  DataLock() = default;
  ~DataLock() { Release(); }
  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  // Takes the lock of directory without waiting: kBusy when another program holds it, kFailed
  // (with the errno value in error()) when the directory cannot be opened.
  Result Take(const std::string& directory);
  void Release();
  bool held() const { return fd_ >= 0; }
  int error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
