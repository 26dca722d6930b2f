// A test session whose disk can be made to fail: a list file that cannot be opened, a read that
// breaks off part way, writes that do not reach the disk.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "common/program_state.h"
#include "platform/test_platform.h"
#include "tests/support/failing_writes.h"
#include "tests/support/session.h"

namespace packing_tests {

// FailEveryWrite makes every write from then on stop half way (disk full).
class FaultyPlatform : public testing_support::FailingWritePlatform {
 public:
  using testing_support::FailingWritePlatform::FailingWritePlatform;

  std::string refuseOpen;      // a file that exists but cannot be opened (access denied)
  std::string refuseWriteOpen; // a file that can be read but not opened for writing
  std::string breakRead;       // a file whose read stops after readBytes with a read error
  uint32_t readBytes = 0;

  int FileOpen(std::string_view name, platform::Access access, int& handle) override {
    if (name == refuseOpen) return platform::kAccessDenied;
    if (name == refuseWriteOpen && access != platform::Access::kRead) return platform::kAccessDenied;
    int error = TestPlatform::FileOpen(name, access, handle);
    if (error == 0 && name == breakRead) brokenHandle_ = handle;
    return error;
  }
  int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) override {
    if (handle != brokenHandle_) return TestPlatform::FileRead(handle, buffer, done);
    brokenHandle_ = -1;
    TestPlatform::FileRead(handle, buffer.first(std::min<size_t>(readBytes, buffer.size())), done);
    return platform::kDriveNotReady;
  }

 private:
  int brokenHandle_ = -1;
};

// A program session whose platform can be made to fail.
using FaultySession = testing_support::BasicSession<FaultyPlatform>;

}  // namespace packing_tests
