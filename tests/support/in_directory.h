// Runs a test with the current directory moved to another one (the data directory, as the
// programs' is), and moves back when it goes out of scope.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace testing_support {

class InDirectory {
 public:
  explicit InDirectory(const std::string& path) {
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) != nullptr) previous_ = buffer;
    EXPECT_EQ(::chdir(path.c_str()), 0);
  }
  ~InDirectory() { [[maybe_unused]] int ignored = ::chdir(previous_.c_str()); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace testing_support
