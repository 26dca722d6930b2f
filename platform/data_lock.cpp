/*
 * Locks a directory through an open descriptor, which stays in fd_ until Release closes it.
 */
#include "platform/data_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

DataLock::Result DataLock::Take(const std::string& directory) {
  // An earlier lock is given up first, even if the new one then fails.
  Release();
  error_ = 0;
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error_ = errno;
    return Result::kFailed;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved before close, which may change errno.
    error_ = errno;
    ::close(fd);
    return error_ == EWOULDBLOCK ? Result::kBusy : Result::kFailed;
  }
  fd_ = fd;
  return Result::kTaken;
}

void DataLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
