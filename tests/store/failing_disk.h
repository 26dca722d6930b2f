// A test session whose disk fills up at a chosen write: that write stops half way and every one
// after it writes nothing, as on a full disk, so a test can cut an operation short at each of its
// writes in turn.
#pragma once

#include "platform/test_platform.h"
#include "tests/support/session.h"

namespace store_testing {

class FailingDisk : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;

  int failFrom = 0;     // the first write that fails, counting from 1; 0: none
  bool onlyOne = false;  // only that write fails (the disk had a moment's trouble), not those after it
  int writes = 0;        // the writes made so far

  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    ++writes;
    if (failFrom == 0 || writes < failFrom || (onlyOne && writes > failFrom)) {
      return TestPlatform::FileWrite(handle, buffer, done);
    }
    done = 0;
    if (writes == failFrom) TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
    return platform::kOk;  // a short write: the disk is full
  }
};

using FailingSession = testing_support::BasicSession<FailingDisk>;

}  // namespace store_testing
