/*
 * Keeps input files in a temporary directory made on the first call, and cuts fuzz input into
 * parts. Writing and removing a file both build its path from that one directory, whose name stays
 * in a static until exit. The parts are views that move forward over the caller's bytes without
 * copying them, so they are valid just as long as the input is.
 */
#include "tests/fuzz/fuzz_directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

void RemoveDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(Directory(), ignored);
}

}  // namespace

const std::string& Directory() {
  static const std::string directory = [] {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/miro-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) abort();
    return pattern;
  }();
  // Registered after the path is built, so at exit the handler runs before the path is destroyed.
  static const bool removedAtExit = [] { return atexit(RemoveDirectory) == 0; }();
  (void)removedAtExit;
  return directory;
}

void WriteFile(std::string_view name, std::span<const uint8_t> bytes) {
  std::ofstream file(Directory() + "/" + std::string(name), std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, so that a failed flush aborts too.
  file.close();
  if (!file) abort();
}

void RemoveFile(std::string_view name) { std::remove((Directory() + "/" + std::string(name)).c_str()); }

std::span<const uint8_t> Parts::Next() {
  if (rest_.size() < 2) {
    rest_ = {};
    return {};
  }
  // A stated length of 5 with 3 bytes left gives 3.
  size_t length = std::min<size_t>(rest_[0] | rest_[1] << 8, rest_.size() - 2);
  std::span<const uint8_t> part = rest_.subspan(2, length);
  rest_ = rest_.subspan(2 + length);
  return part;
}

uint8_t Parts::Byte() {
  if (rest_.empty()) return 0;
  uint8_t byte = rest_[0];
  rest_ = rest_.subspan(1);
  return byte;
}

}  // namespace fuzz
