// Where kvprint's PDF goes: a file that replaces its old self only when the new one is whole, a
// nameless file that the print spooler reads, or standard output.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace kvprint {

// A descriptor the PDF is written to, keeping why a write failed; after a failure nothing more is
// written. It does not own the descriptor. The PDF's many small pieces are gathered and written
// 64 KB at a time; Flush writes what is gathered.
class PdfOutput {
 public:
  bool Write(std::string_view bytes);
  bool Flush();
  // Why a write failed ("cannot write WHAT: reason"); empty when none did.
  std::string WriteFailure() const;

 protected:
  explicit PdfOutput(std::string what, int fd = -1) : what_(std::move(what)), fd_(fd) {}

  std::string what_;
  int fd_;
  int writeError_ = 0;
  std::string gathered_;
};

// The PDF on standard output (-o -).
class StandardOutput : public PdfOutput {
 public:
  explicit StandardOutput(int fd) : PdfOutput("the PDF", fd) {}
};

// A new file written beside `path` and moved over it by Commit once it is complete and on disk, with
// the old file's mode. Where the file system allows, the new file has no name until Commit gives it
// one (O_TMPFILE), so that nothing is left however kvprint ends, a kill included; elsewhere it is
// a hidden file beside `path` (created with O_EXCL | O_NOFOLLOW, never through a link), removed
// when it is not committed, also when kvprint is interrupted (RemoveTemporaryNow). `path` keeps
// its old content whatever happens half way.
class ReplacingFile : public PdfOutput {
 public:
  explicit ReplacingFile(std::string path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False, with the reason, when the new file cannot be made.
  bool Open(std::string& error);
  // Complete, Sync, Name and the directory forced: false, with the reason, when any step failed.
  bool Commit(std::string& error);

  // Commit's steps, for a writer of many files that forces them to disk together (FileBatch); each
  // false with the reason when it failed. Complete: writes what is gathered, gives the file the old
  // one's mode, starts its writing to disk and lets the gathering buffer go (nothing more is
  // written). Sync: waits until the file is on disk. Name: closes it and moves it over `path`;
  // the directory is not forced.
  bool Complete(std::string& error);
  bool Sync(std::string& error);
  bool Name(std::string& error);

  // True when the file being written has a hidden name of its own (the file system has no
  // nameless files): it is to be committed before the next is made, so that RemoveTemporaryNow
  // knows the only one.
  bool Hidden() const { return !nameless_ && !temporary_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  // ".NAME.pdf." beside path_: the hidden file's name without its random end.
  std::string TemporaryPrefix() const;
  // Names the nameless file beside path_ (temporary_), for the rename.
  bool GiveName(std::string& error);

  std::string path_;
  std::string temporary_;
  bool nameless_ = false;
};

// Forces the directory of path to disk (the names of the files renamed into it); false with the
// reason when it cannot.
bool SyncDirectoryOf(const std::string& path, std::string& error);

// Removes the hidden file of a ReplacingFile being written, if any; for the handler of a signal
// that ends kvprint (async-signal-safe).
void RemoveTemporaryNow();

// A file of the temporary directory that has no name from the moment it is made, so nothing is
// left behind; its descriptor is read back from the start by whoever it is handed to.
class NamelessFile : public PdfOutput {
 public:
  NamelessFile() : PdfOutput("the temporary file") {}
  ~NamelessFile();
  NamelessFile(const NamelessFile&) = delete;
  NamelessFile& operator=(const NamelessFile&) = delete;

  bool Open(std::string& error);
  // Flushes and rewinds; false with the reason when a write failed.
  bool Rewind(std::string& error);
  int Descriptor() const { return fd_; }
};

}  // namespace kvprint
