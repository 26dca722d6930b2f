/*
 * Finds executables in a given directory and replaces the running process with one. State crosses
 * the change in environment variables: ExecProgram sets them before execv, and
 * InheritedInsertState and InheritedStartWish read them in the program that follows.
 */
#include "platform/program_launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/host_platform.h"

namespace platform {

std::string RunningProgramDirectory() {
  std::vector<char> buffer(4096);
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::string path(buffer.data(), static_cast<size_t>(length));
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // An executable directly under the root keeps "/", since cutting at position 0 would give an
  // empty result, which means unknown.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ProgramPath(std::string_view directory, std::string_view name) {
  std::string file = ProgramFileName(name);
  if (file.empty() || directory.empty()) return {};
  std::string path = std::string(directory) + (directory.back() == '/' ? "" : "/") + file;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), X_OK) != 0) return {};
  return path;
}

bool InheritedInsertState() {
  const char* value = std::getenv(kInsertVariable);
  return value != nullptr && std::string_view(value) == "1";
}

std::string InheritedStartWish() {
  const char* value = std::getenv(kStartWishVariable);
  if (value == nullptr) return {};
  const std::string_view wish(value);
  return wish == "CUSTOMER" || wish == "INVOICE" ? std::string(wish) : std::string();
}

int ExecProgram(const std::string& path, const std::string& argv0, bool insertState, std::string_view startWish) {
  ::setenv(kInsertVariable, insertState ? "1" : "0", 1);
  // An inherited wish must be removed, or it would reach the next program too.
  if (startWish.empty()) {
    ::unsetenv(kStartWishVariable);
  } else {
    ::setenv(kStartWishVariable, std::string(startWish).c_str(), 1);
  }
  // The next program starts with the signals a program normally starts with.
  std::signal(SIGPIPE, SIG_DFL);
  // Ignored signals stay ignored across execv, and so does the mask of blocked signals cleared
  // below.
  std::signal(SIGXFSZ, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // execv takes pointers to non-const characters, hence the copy.
  std::string name = argv0;
  std::vector<char*> argv{name.data(), nullptr};
  ::execv(path.c_str(), argv.data());
  return errno;
}

}  // namespace platform
