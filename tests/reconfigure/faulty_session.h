// A session whose disk fails on purpose: the Nth write of the run, or the deletion of a file.
#pragma once

#include <string>
#include <vector>

#include "platform/test_platform.h"
#include "tests/support/failing_writes.h"
#include "tests/support/session.h"

namespace reconfigure_test {

class FaultyPlatform : public testing_support::FailingWritePlatform {
 public:
  using testing_support::FailingWritePlatform::FailingWritePlatform;

  std::string refuseDelete;            // a file that cannot be deleted
  std::vector<std::string> renamedTo;  // every file that took its place by a rename, in order

  int FileDelete(std::string_view name) override {
    if (name == refuseDelete) return platform::kAccessDenied;
    return TestPlatform::FileDelete(name);
  }
  int FileRename(std::string_view from, std::string_view to) override {
    int error = TestPlatform::FileRename(from, to);
    if (error == 0) renamedTo.emplace_back(to);
    return error;
  }
};

using FaultySession = testing_support::BasicSession<FaultyPlatform>;

}  // namespace reconfigure_test
