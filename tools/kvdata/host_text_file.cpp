#include "tools/kvdata/host_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kvdata {
namespace {

class HostTextFile : public store::TextSource {
 public:
  explicit HostTextFile(int descriptor) : descriptor_(descriptor) {}
  ~HostTextFile() override { ::close(descriptor_); }
  HostTextFile(const HostTextFile&) = delete;
  HostTextFile& operator=(const HostTextFile&) = delete;

  bool Read(std::span<char> into, size_t& got) override {
    got = 0;
    while (true) {
      ssize_t read = ::read(descriptor_, into.data(), into.size());
      if (read >= 0) {
        got = static_cast<size_t>(read);
        return true;
      }
      if (errno != EINTR) return false;
    }
  }

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<store::TextSource> OpenHostTextFile(const std::string& path) {
  // Opened without waiting (a pipe with no writer would hold the open), then taken only when it
  // is a regular file: the import reads it twice.
  int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return nullptr;
  struct stat facts {};
  int flags = ::fcntl(descriptor, F_GETFL);
  if (::fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode) || flags < 0 ||
      ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  return std::make_unique<HostTextFile>(descriptor);
}

}  // namespace kvdata
