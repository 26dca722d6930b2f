// A temporary directory for one test, removed with everything in it at the end.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The host path of a file in the directory.
  std::string File(std::string_view name) const;
  void Write(std::string_view name, std::string_view bytes) const;
  // The whole file, or an empty text when it does not exist.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // A sub-directory, made when missing; returns its host path.
  std::string Subdirectory(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace testing_support
