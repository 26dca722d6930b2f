/*
 * Takes the drive letter from a file name, in upper case, or 0 without one, and has the platform
 * flush that drive's directory.
 */
#include "store/index/directory_flush.h"

#include "platform/platform.h"

namespace store {

int FlushDirectoryOf(std::string_view fileName) {
  char drive = 0;
  if (fileName.size() >= 2 && fileName[1] == ':') {
    drive = fileName[0];
    if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
  }
  return platform::Current().DirectoryFlush(drive);
}

}  // namespace store
