/*
 * Writes PDF bytes to descriptors so that a half-written file does not appear under the final
 * name. PdfOutput gathers bytes and remembers its first write error; ReplacingFile and
 * NamelessFile add where the bytes go. A ReplacingFile is opened, written and committed, and its
 * destructor removes what was not committed. The name of its hidden file is also kept in a static
 * array, which RemoveTemporaryNow can use from a signal handler.
 */
#include "tools/kvprint/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/descriptor_write.h"

namespace kvprint {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The hidden file being written, for RemoveTemporaryNow.
char pendingTemporary[4096] = {};

// Until the first byte is set the array reads as empty, so a signal in between finds no
// half-copied name. A name too long for the array is not recorded.
void Pending(const std::string& name) {
  pendingTemporary[0] = '\0';
  if (name.size() < sizeof pendingTemporary) {
    std::memcpy(pendingTemporary + 1, name.c_str() + 1, name.size());  // the first byte last
    pendingTemporary[0] = name.empty() ? '\0' : name[0];
  }
}

std::string RandomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
  return suffix;
}

// a.pdf gives ".", /a.pdf gives "/" and out/a.pdf gives out.
std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates a file that did not exist, under a fresh name beginning with prefix.
int CreateNew(const std::string& prefix, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = prefix + RandomSuffix();
    int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; other errors go back to the caller in errno.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

constexpr size_t kGathered = 64 * 1024;

// Bytes are gathered up to 64 KiB before they are written, so true does not mean they have reached
// the file; only a later Flush tells.
bool PdfOutput::Write(std::string_view bytes) {
  if (writeError_ != 0) return false;
  gathered_.append(bytes);
  return gathered_.size() < kGathered || Flush();
}

bool PdfOutput::Flush() {
  if (writeError_ != 0) return false;
  if (gathered_.empty()) return true;
  const bool written = platform::WriteToDescriptor(fd_, gathered_);
  // Keeps the first error for good: later calls to Write and Flush return false at once, so no
  // bytes can follow a gap.
  if (!written) writeError_ = errno;
  gathered_.clear();
  return written;
}

std::string PdfOutput::WriteFailure() const {
  return writeError_ == 0 ? std::string{} : "cannot write " + what_ + ": " + Reason(writeError_);
}

ReplacingFile::ReplacingFile(std::string path) : PdfOutput(path), path_(std::move(path)) {}

// A rename is lasting only once the directory itself is on disk.
bool SyncDirectoryOf(const std::string& path, std::string& error) {
  const std::string directory = DirectoryOf(path);
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    error = "cannot write in " + directory + ": " + Reason(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

void RemoveTemporaryNow() {
  if (pendingTemporary[0] != '\0') ::unlink(pendingTemporary);
  pendingTemporary[0] = '\0';
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  // Name clears temporary_ after the rename, so a finished PDF is not removed here. A file that
  // never got a name vanishes when closed.
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    Pending({});
  }
}

bool ReplacingFile::Open(std::string& error) {
  struct stat st {};
  // lstat does not follow links, so a symbolic link is refused too, as are directories and
  // devices.
  if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = path_ + " is not a plain file";
    return false;
  }
  const std::string directory = DirectoryOf(path_);
  // A file without a name leaves nothing behind if the program dies. Where the file system does
  // not offer this, a hidden named file is used instead.
  fd_ = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd_ >= 0) {
    nameless_ = true;
    return true;
  }
  fd_ = CreateNew(TemporaryPrefix(), temporary_);
  if (fd_ < 0) {
    error = "cannot write in " + directory + ": " + Reason(errno);
    temporary_.clear();
    return false;
  }
  Pending(temporary_);
  return true;
}

// The hidden name lies in the target's own directory, since rename cannot cross file systems:
// out/a.pdf gives out/.a.pdf. plus a suffix.
std::string ReplacingFile::TemporaryPrefix() const {
  size_t slash = path_.rfind('/');
  std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
  std::string directory = DirectoryOf(path_);
  return (directory == "/" ? "/" : directory + "/") + "." + base + ".";
}

bool ReplacingFile::GiveName(std::string& error) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary_ = TemporaryPrefix() + RandomSuffix();
    // Recorded before the link is made, so that a signal just after linkat still finds the name to
    // remove.
    Pending(temporary_);
    if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, temporary_.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  error = "cannot write " + path_ + ": " + Reason(errno);
  temporary_.clear();
  Pending({});
  return false;
}

// The order matters: the contents are on disk before the rename, so a crash cannot leave the final
// name on an incomplete PDF.
bool ReplacingFile::Commit(std::string& error) {
  // The new name on disk too.
  return Complete(error) && Sync(error) && Name(error) && SyncDirectoryOf(path_, error);
}

bool ReplacingFile::Complete(std::string& error) {
  Flush();
  // Swapping gives the memory back, which clear() need not do.
  std::string{}.swap(gathered_);
  if (writeError_ != 0) {
    error = WriteFailure();
    return false;
  }
  // A file replaced keeps its mode; a new one has the mode the umask gives.
  struct stat old {};
  if (::stat(path_.c_str(), &old) == 0 && ::fchmod(fd_, old.st_mode & 07777) != 0) {
    error = "cannot give " + path_ + " its mode: " + Reason(errno);
    return false;
  }
  // The disk begins on the file now, while the next ones are drawn; Sync waits for it.
  if (::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) {
    error = "cannot write " + path_ + ": " + Reason(errno);
    return false;
  }
  return true;
}

bool ReplacingFile::Sync(std::string& error) {
  if (::fsync(fd_) != 0) {
    error = "cannot write " + path_ + ": " + Reason(errno);
    return false;
  }
  return true;
}

bool ReplacingFile::Name(std::string& error) {
  if (nameless_ && !GiveName(error)) return false;
  int fd = fd_;
  // Forgotten before close, so that the destructor does not close the same number again, even when
  // close fails.
  fd_ = -1;
  if (::close(fd) != 0) {
    error = "cannot write " + path_ + ": " + Reason(errno);
    return false;
  }
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = "cannot write " + path_ + ": " + Reason(errno);
    return false;
  }
  temporary_.clear();
  Pending({});
  return true;
}

NamelessFile::~NamelessFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool NamelessFile::Open(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string directory = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  std::string name;
  // The name is removed right after opening; the file then lives only as long as a descriptor to
  // it is open.
  fd_ = CreateNew(directory + "/kvprint-", name);
  if (fd_ < 0) {
    error = "cannot make a temporary file in " + directory + ": " + Reason(errno);
    return false;
  }
  ::unlink(name.c_str());
  return true;
}

// Writes out the gathered bytes and moves back to the start, since a reader of this descriptor
// begins at its current position.
bool NamelessFile::Rewind(std::string& error) {
  Flush();
  if (writeError_ != 0) {
    error = WriteFailure();
    return false;
  }
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    error = "cannot read the temporary file back: " + Reason(errno);
    return false;
  }
  return true;
}

}  // namespace kvprint
