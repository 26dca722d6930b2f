#include "platform/host_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/local_time.h"
#include "platform/program_files.h"

namespace platform {
namespace {

constexpr int kFirstHandle = 5;  // 0-4 are the standard DOS devices
constexpr int kMaxHandles = 40;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Upper(c);
  return out;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// 0 when nothing is at path or a regular file is; 5 for anything else (a directory, a FIFO, a
// device, a symbolic link), which the programs never open, create over or replace.
int RefuseNonRegular(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return kOk;
  return S_ISREG(st.st_mode) ? kOk : kAccessDenied;
}

// Opens path without waiting (a FIFO or a device would hold the program) and keeps the descriptor
// only for a regular file; a blocking descriptor is given back.
int OpenRegular(const std::string& path, int flags, int& fd, mode_t mode = 0666) {
  fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, mode);
  if (fd < 0) return errno == ENXIO ? kAccessDenied : DosErrorFromErrno(errno);
  struct stat st {};
  int status = ::fcntl(fd, F_GETFL);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(fd);
    fd = -1;
    return kAccessDenied;
  }
  return kOk;
}

// Gives the file open on fd the permission bits of old, and its owner and group where this process
// may; a file system that keeps no permission bits (a diskette's) is left as it is.
int TakeOverRights(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return DosErrorFromErrno(errno);
  if (now.st_uid != old.st_uid || now.st_gid != old.st_gid) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  if (::fchmod(fd, old.st_mode & 07777) != 0 && errno != EPERM && errno != EOPNOTSUPP) {
    return DosErrorFromErrno(errno);
  }
  return kOk;
}

bool IsDosNameChar(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Splits "NAME.EXT" at its last dot; the part after a missing dot is empty.
void SplitName(std::string_view name, std::string_view& base, std::string_view& ext) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) {
    base = name;
    ext = {};
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

// One part of a DOS pattern against one part of a name: "?" is any one character, "*" the rest.
bool MatchPart(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    if (pattern[i] == '*') return true;
    if (i >= part.size()) {
      // DOS lets trailing "?" match nothing.
      return std::all_of(pattern.begin() + static_cast<std::ptrdiff_t>(i), pattern.end(),
                         [](char c) { return c == '?' || c == '*'; });
    }
    if (pattern[i] != '?' && Upper(pattern[i]) != Upper(part[i])) return false;
  }
  return i == part.size();
}

FileStamp StampFromTime(time_t when) {
  struct tm local {};
  localtime_r(&when, &local);
  FileStamp stamp;
  stamp.year = local.tm_year + 1900;
  stamp.month = local.tm_mon + 1;
  stamp.day = local.tm_mday;
  stamp.hour = local.tm_hour;
  stamp.minute = local.tm_min;
  stamp.second = local.tm_sec / 2 * 2;
  return stamp;
}

}  // namespace

int DosErrorFromErrno(int error) {
  switch (error) {
    case 0:
      return kOk;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EBADF:
      return kInvalidHandle;
    case EIO:
    case ENXIO:
    case ENODEV:
      return kDriveNotReady;
    default:
      // Among them ELOOP: a symbolic link in a file's place is refused like a read-only file.
      return kAccessDenied;
  }
}

bool IsDosFileName(std::string_view text) {
  std::string_view base, ext;
  SplitName(text, base, ext);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (text.find('.') != std::string_view::npos && text.find('.') != text.rfind('.')) return false;
  for (unsigned char c : base) {
    if (!IsDosNameChar(c)) return false;
  }
  for (unsigned char c : ext) {
    if (!IsDosNameChar(c)) return false;
  }
  return true;
}

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  std::string_view patternBase, patternExt, base, ext;
  SplitName(pattern, patternBase, patternExt);
  SplitName(name, base, ext);
  if (pattern.find('.') == std::string_view::npos) patternExt = "";
  return MatchPart(patternBase, base) && MatchPart(patternExt, ext);
}

HostDisk::HostDisk(DriveMap drives) : drives_(std::move(drives)), fds_(kMaxHandles, -1), mappings_(kMaxHandles) {}

HostDisk::~HostDisk() { CloseAll(); }

void HostDisk::CloseAll() {
  for (FileMapping& mapping : mappings_) mapping.Release();
  for (int& fd : fds_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

int HostDisk::DriveDirectory(char drive, std::string& directory) const {
  drive = Upper(drive);
  if (drive == 0 || drive == 'C') {
    directory = drives_.current;
  } else if (drive == 'A') {
    directory = drives_.driveA;
  } else if (drive == 'B') {
    directory = drives_.driveB;
  } else {
    return kPathNotFound;
  }
  if (directory.empty() || !IsDirectory(directory)) return kDriveNotReady;
  return kOk;
}

HostDisk::Resolved HostDisk::Resolve(std::string_view name) const {
  Resolved result;
  char drive = 0;
  if (name.size() >= 2 && name[1] == ':') {
    char letter = Upper(name[0]);
    if (letter < 'A' || letter > 'Z') {
      result.error = kPathNotFound;
      return result;
    }
    drive = letter;
    name.remove_prefix(2);
  }
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:*?") != std::string_view::npos ||
      std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
    result.error = kPathNotFound;
    return result;
  }
  std::string directory;
  result.error = DriveDirectory(drive, directory);
  if (result.error != kOk) return result;

  // The name as given, then its upper-case form, then any host file that differs only in case.
  for (const std::string& candidate : {std::string(name), UpperAscii(name)}) {
    struct stat st {};
    std::string path = directory + "/" + candidate;
    if (::lstat(path.c_str(), &st) == 0) {
      result.path = path;
      result.exists = true;
      return result;
    }
  }
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (EqualNoCase(entry->d_name, name)) {
        result.path = directory + "/" + entry->d_name;
        result.exists = true;
        break;
      }
    }
    ::closedir(dir);
  }
  if (!result.exists) result.path = directory + "/" + UpperAscii(name);
  return result;
}

int HostDisk::FdOf(int handle) const {
  int index = handle - kFirstHandle;
  if (index < 0 || index >= static_cast<int>(fds_.size())) return -1;
  return fds_[index];
}

int HostDisk::Open(std::string_view name, Access access, int& handle) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  if (!resolved.exists && access == Access::kRead && IsOverlayName(name)) {
    resolved.path = FindProgramFile(drives_.programFiles, name);
    resolved.exists = !resolved.path.empty();
  }
  if (!resolved.exists) return kFileNotFound;
  auto slot = std::find(fds_.begin(), fds_.end(), -1);
  if (slot == fds_.end()) return kTooManyOpenFiles;
  int flags = access == Access::kRead ? O_RDONLY : access == Access::kWrite ? O_WRONLY : O_RDWR;
  if (int refused = RefuseNonRegular(resolved.path)) return refused;
  int fd = -1;
  if (int error = OpenRegular(resolved.path, flags, fd)) return error;
  return Adopt(fd, handle);
}

mode_t HostDisk::NewFileMode(std::string_view name) const {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  mode_t mode = 0666 & ~mask;
  // The drive of the name, then the data's customer file on it.
  std::string model = name.size() >= 2 && name[1] == ':' ? std::string(name.substr(0, 2)) : std::string();
  model += "CUSTOMER.REC";
  Resolved data = Resolve(model);
  struct stat rights {};
  if (data.error == kOk && data.exists && ::lstat(data.path.c_str(), &rights) == 0 && S_ISREG(rights.st_mode)) {
    mode &= rights.st_mode;
  }
  return mode;
}

int HostDisk::Create(std::string_view name, int& handle) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  if (std::find(fds_.begin(), fds_.end(), -1) == fds_.end()) return kTooManyOpenFiles;
  if (int refused = RefuseNonRegular(resolved.path)) return refused;
  int fd = -1;
  // A file that is there keeps its rights; a new one is no more open than the data beside it.
  const mode_t mode = resolved.exists ? 0666 : NewFileMode(name);
  if (int error = OpenRegular(resolved.path, O_RDWR | O_CREAT | O_TRUNC, fd, mode)) return error;
  return Adopt(fd, handle);
}

int HostDisk::CreateNew(std::string_view name, int& handle) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  if (resolved.exists) return kFileExists;
  if (std::find(fds_.begin(), fds_.end(), -1) == fds_.end()) return kTooManyOpenFiles;
  int fd = ::open(resolved.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  if (fd < 0) return errno == EEXIST ? kFileExists : DosErrorFromErrno(errno);
  return Adopt(fd, handle);
}

int HostDisk::Adopt(int fd, int& handle) {
  auto slot = std::find(fds_.begin(), fds_.end(), -1);
  if (slot == fds_.end()) {
    ::close(fd);
    return kTooManyOpenFiles;
  }
  *slot = fd;
  handle = static_cast<int>(slot - fds_.begin()) + kFirstHandle;
  return kOk;
}

namespace {

// The loops of a transfer: step(at, count) moves up to count bytes at offset at of the buffer (a
// read or write, plain or positioned) and gives what the host call gave. A call interrupted by a
// signal is made again; a read stops at the end of the file, a write at a full disk (a short
// write, which the callers report as the disk being full).
template <typename Step>
int ReadLoop(size_t size, uint32_t& done, Step step) {
  done = 0;
  while (done < size) {
    ssize_t got = step(done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      // The handle is open but not for reading: DOS answers access denied, not invalid handle.
      if (errno == EBADF) return kAccessDenied;
      return DosErrorFromErrno(errno);
    }
    if (got == 0) break;
    done += static_cast<uint32_t>(got);
  }
  return kOk;
}

template <typename Step>
int WriteLoop(size_t size, uint32_t& done, Step step) {
  done = 0;
  while (done < size) {
    ssize_t put = step(done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return kOk;  // a short write
      if (errno == EBADF) return kAccessDenied;  // open, but not for writing
      return DosErrorFromErrno(errno);
    }
    if (put == 0) break;
    done += static_cast<uint32_t>(put);
  }
  return kOk;
}

}  // namespace

int HostDisk::Read(int handle, std::span<uint8_t> buffer, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  return ReadLoop(buffer.size(), done, [&](size_t at, size_t count) { return ::read(fd, buffer.data() + at, count); });
}

int HostDisk::Write(int handle, std::span<const uint8_t> buffer, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  return WriteLoop(buffer.size(), done, [&](size_t at, size_t count) { return ::write(fd, buffer.data() + at, count); });
}

int HostDisk::ReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  return ReadLoop(buffer.size(), done, [&](size_t at, size_t count) {
    return ::pread(fd, buffer.data() + at, count, static_cast<off_t>(position) + static_cast<off_t>(at));
  });
}

int HostDisk::WriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  int error = WriteLoop(buffer.size(), done, [&](size_t at, size_t count) {
    return ::pwrite(fd, buffer.data() + at, count, static_cast<off_t>(position) + static_cast<off_t>(at));
  });
  mappings_[static_cast<size_t>(handle - kFirstHandle)].Grew(static_cast<uint64_t>(position) + done);
  return error;
}

int HostDisk::ReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  return mappings_[static_cast<size_t>(handle - kFirstHandle)].Read(fd, position, buffer, done);
}

int HostDisk::ReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                         uint32_t width, std::span<uint8_t> out, uint32_t& done) {
  done = 0;
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  return ReadFieldsMapped(fd, position, recordLength, count, offset, width, out, done);
}

int HostDisk::CreateScratch(int& handle) {
  if (std::find(fds_.begin(), fds_.end(), -1) == fds_.end()) return kTooManyOpenFiles;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/miro-work-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return DosErrorFromErrno(errno);
  std::string path = pattern + "/RUN";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
  int error = fd < 0 ? DosErrorFromErrno(errno) : kOk;
  if (fd >= 0) ::unlink(path.c_str());
  ::rmdir(pattern.c_str());
  if (fd < 0) return error;
  return Adopt(fd, handle);
}

int HostDisk::Seek(int handle, uint32_t position) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  if (::lseek(fd, static_cast<off_t>(position), SEEK_SET) < 0) return DosErrorFromErrno(errno);
  return kOk;
}

int HostDisk::Tell(int handle, uint32_t& position) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return DosErrorFromErrno(errno);
  position = static_cast<uint32_t>(std::min<off_t>(at, UINT32_MAX));
  return kOk;
}

int HostDisk::Length(int handle, uint32_t& length) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return DosErrorFromErrno(errno);
  length = static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
  return kOk;
}

// The file's bytes and its length on the disk. fdatasync makes durable all that reading the data
// back needs (the length and the blocks it lies in) and leaves out only the times of the inode,
// which no program reads back, so an overwrite in place costs no inode write; the file's directory
// entry is the directory's flush (FlushDirectory).
int HostDisk::Flush(int handle) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  if (::fdatasync(fd) != 0 && errno != EINVAL) return DosErrorFromErrno(errno);
  return kOk;
}

int HostDisk::FlushDirectory(char drive) {
  std::string directory;
  if (int error = DriveDirectory(drive, directory); error != kOk) return error;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return DosErrorFromErrno(errno);
  int error = kOk;
  if (::fsync(fd) != 0 && errno != EINVAL) error = DosErrorFromErrno(errno);
  if (::close(fd) != 0 && error == kOk && errno != EINTR) error = DosErrorFromErrno(errno);
  return error;
}

int HostDisk::Truncate(int handle) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0 || ::ftruncate(fd, at) != 0) return DosErrorFromErrno(errno);
  mappings_[static_cast<size_t>(handle - kFirstHandle)].Cut(static_cast<uint64_t>(at));
  return kOk;
}

int HostDisk::Close(int handle) {
  int fd = FdOf(handle);
  if (fd < 0) return kInvalidHandle;
  fds_[handle - kFirstHandle] = -1;
  mappings_[static_cast<size_t>(handle - kFirstHandle)].Release();
  if (::close(fd) != 0 && errno != EINTR) return DosErrorFromErrno(errno);
  return kOk;
}

int HostDisk::Delete(std::string_view name) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  if (!resolved.exists) return kFileNotFound;
  // The name itself goes: a link is removed, never what it points to; a directory stays.
  struct stat st {};
  if (::lstat(resolved.path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kAccessDenied;
  if (::unlink(resolved.path.c_str()) != 0) return DosErrorFromErrno(errno);
  return kOk;
}

int HostDisk::Rename(std::string_view from, std::string_view to) {
  Resolved source = Resolve(from);
  if (source.error != kOk) return source.error;
  if (!source.exists) return kFileNotFound;
  if (int refused = RefuseNonRegular(source.path)) return refused;
  Resolved target = Resolve(to);
  if (target.error != kOk) return target.error;
  if (target.exists && target.path != source.path) {
    // The file being replaced must be a file this process could write in place; its rights go to
    // the file that takes its place before that file appears under its name.
    if (int refused = RefuseNonRegular(target.path)) return refused;
    int old = -1;
    if (int error = OpenRegular(target.path, O_WRONLY, old)) return error;
    struct stat rights {};
    int statError = ::fstat(old, &rights) == 0 ? kOk : DosErrorFromErrno(errno);
    ::close(old);
    if (statError != kOk) return statError;
    int fresh = -1;
    if (int error = OpenRegular(source.path, O_RDONLY, fresh)) return error;
    int error = TakeOverRights(fresh, rights);
    ::close(fresh);
    if (error != kOk) return error;
  }
  if (::rename(source.path.c_str(), target.path.c_str()) != 0) return DosErrorFromErrno(errno);
  return kOk;
}

int HostDisk::GiveNewRights(std::string_view name, std::string_view model) {
  Resolved file = Resolve(name);
  if (file.error != kOk) return file.error;
  if (!file.exists) return kFileNotFound;
  // What open() gives a new file (0666 less the file-creation mask), no more open than the data.
  mode_t mode = NewFileMode(name);
  if (!model.empty()) {
    Resolved pattern = Resolve(model);
    if (pattern.error != kOk) return pattern.error;
    struct stat rights {};
    if (!pattern.exists || ::lstat(pattern.path.c_str(), &rights) != 0) return kFileNotFound;
    mode &= rights.st_mode;
  }
  int fd = -1;
  if (int error = OpenRegular(file.path, O_RDONLY, fd)) return error;
  int error = kOk;
  if (::fchmod(fd, mode) != 0 && errno != EPERM && errno != EOPNOTSUPP) error = DosErrorFromErrno(errno);
  ::close(fd);
  return error;
}

int HostDisk::Attributes(std::string_view name, int& attributes) {
  attributes = 0;
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  struct stat st {};
  if (!resolved.exists || ::lstat(resolved.path.c_str(), &st) != 0) return kFileNotFound;
  if (S_ISDIR(st.st_mode)) {
    attributes = kAttrDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    attributes = kAttrDevice;
    return kOk;
  }
  if (::faccessat(AT_FDCWD, resolved.path.c_str(), W_OK, AT_EACCESS) != 0) attributes |= kAttrReadOnly;
  return kOk;
}

bool HostDisk::Exists(std::string_view name) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return false;
  if (!resolved.exists) return IsOverlayName(name) && !FindProgramFile(drives_.programFiles, name).empty();
  struct stat st {};
  return ::lstat(resolved.path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         ::access(resolved.path.c_str(), R_OK) == 0;
}

int HostDisk::GetStamp(std::string_view name, FileStamp& stamp) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  struct stat st {};
  if (!resolved.exists || ::stat(resolved.path.c_str(), &st) != 0) return kFileNotFound;
  stamp = StampFromTime(st.st_mtime);
  return kOk;
}

int HostDisk::SetStamp(std::string_view name, const FileStamp& stamp) {
  Resolved resolved = Resolve(name);
  if (resolved.error != kOk) return resolved.error;
  if (!resolved.exists) return kFileNotFound;
  if (int refused = RefuseNonRegular(resolved.path)) return refused;
  // DOS opens the file for writing to stamp it: a file that cannot be written cannot be stamped.
  if (::access(resolved.path.c_str(), W_OK) != 0) return DosErrorFromErrno(errno);
  std::optional<time_t> when =
      LocalTime(stamp.year, stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second / 2 * 2);
  if (!when) return kAccessDenied;
  struct timespec times[2];
  times[0].tv_sec = *when;
  times[0].tv_nsec = 0;
  times[1] = times[0];
  if (::utimensat(AT_FDCWD, resolved.path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return DosErrorFromErrno(errno);
  return kOk;
}

int64_t HostDisk::Free(char drive) {
  std::string directory;
  if (DriveDirectory(drive, directory) != kOk) return -1;
  struct statvfs fs {};
  if (::statvfs(directory.c_str(), &fs) != 0) return -1;
  return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

int HostDisk::DriveReady(char drive) {
  std::string directory;
  int error = DriveDirectory(drive, directory);
  if (error != kOk) return error;
  if (::access(directory.c_str(), R_OK | X_OK) != 0) return kDriveNotReady;
  return kOk;
}

int HostDisk::Find(std::string_view pattern, std::vector<DirEntry>& found) {
  found.clear();
  char drive = 0;
  if (pattern.size() >= 2 && pattern[1] == ':') {
    drive = Upper(pattern[0]);
    pattern.remove_prefix(2);
  }
  if (!pattern.empty() && pattern.front() == '\\') pattern.remove_prefix(1);
  if (pattern.empty()) pattern = "*.*";
  std::string directory;
  int error = DriveDirectory(drive, directory);
  if (error != kOk) return error;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return DosErrorFromErrno(errno);
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (!IsDosFileName(name) || !MatchesDosPattern(pattern, name)) continue;
    struct stat st {};
    std::string path = directory + "/" + entry->d_name;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    DirEntry item;
    item.name = UpperAscii(name);
    item.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
    item.stamp = StampFromTime(st.st_mtime);
    found.push_back(std::move(item));
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return kOk;
}

}  // namespace platform
