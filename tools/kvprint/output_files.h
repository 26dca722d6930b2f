// Where kvprint's PDF goes: a file that replaces its old self only when the new one is whole, or a
// nameless file that the print spooler reads.
#pragma once

#include <string>
#include <string_view>

namespace kvprint {

// Writes all bytes to fd, going on after interrupted and partial writes.
bool WriteAll(int fd, std::string_view bytes);

// A new file written beside `path` (created with O_EXCL | O_NOFOLLOW, never through a link) and
// moved over it by Commit once it is complete and on disk, with the old file's mode. A file that is
// not committed is removed: `path` keeps its old content whatever happens half way.
class ReplacingFile {
 public:
  explicit ReplacingFile(std::string path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False, with the reason, when the new file cannot be made.
  bool Open(std::string& error);
  bool Write(std::string_view bytes);
  // Flushes, closes and renames; false, with the reason, when any step failed.
  bool Commit(std::string& error);
  // Why a write failed; empty when none did.
  std::string WriteFailure() const;

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int writeError_ = 0;
};

// A file of the temporary directory that has no name from the moment it is made, so nothing is
// left behind; its descriptor is read back from the start by whoever it is handed to.
class NamelessFile {
 public:
  NamelessFile() = default;
  ~NamelessFile();
  NamelessFile(const NamelessFile&) = delete;
  NamelessFile& operator=(const NamelessFile&) = delete;

  bool Open(std::string& error);
  bool Write(std::string_view bytes);
  // Flushes and rewinds; false with the reason when a write failed.
  bool Rewind(std::string& error);
  // Why a write failed; empty when none did.
  std::string WriteFailure() const;
  int Descriptor() const { return fd_; }

 private:
  int fd_ = -1;
  int writeError_ = 0;
};

}  // namespace kvprint
