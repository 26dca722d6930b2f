// A session whose disk fails on purpose: the Nth write of the run, or the deletion of a file.
#pragma once

#include <string>
#include <vector>

#include "platform/test_platform.h"
#include "tests/support/session.h"

namespace reconfigure_test {

class FaultyPlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;

  int failWrite = 0;               // the write (counted from 1) that fails; 0 = none
  int writeError = platform::kOk;  // what it returns; kOk makes it a short write (a full disk)
  std::string refuseDelete;        // a file that cannot be deleted
  std::vector<std::string> renamedTo;  // every file that took its place by a rename, in order

  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    if (++writes_ != failWrite) return TestPlatform::FileWrite(handle, buffer, done);
    if (writeError != platform::kOk) return writeError;
    return TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
  }
  int FileDelete(std::string_view name) override {
    if (name == refuseDelete) return platform::kAccessDenied;
    return TestPlatform::FileDelete(name);
  }
  int FileRename(std::string_view from, std::string_view to) override {
    int error = TestPlatform::FileRename(from, to);
    if (error == 0) renamedTo.emplace_back(to);
    return error;
  }

 private:
  int writes_ = 0;
};

using FaultySession = testing_support::BasicSession<FaultyPlatform>;

}  // namespace reconfigure_test
