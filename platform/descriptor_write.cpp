/*
 * Writes a buffer to a descriptor in as many calls as it takes.
 */
#include "platform/descriptor_write.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {

bool WriteToDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (put == 0) {
      errno = EIO;
      return false;
    }
    // After a write of 4 bytes out of 10, the next pass offers the other 6.
    bytes.remove_prefix(static_cast<size_t>(put));
  }
  return true;
}

}  // namespace platform
