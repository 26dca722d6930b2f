// A test session whose disk can be made to fail: a list file that cannot be opened, a read that
// breaks off part way, writes that do not reach the disk.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "common/program_state.h"
#include "platform/test_platform.h"
#include "tests/support/session.h"

namespace packing_tests {

class FaultyPlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;

  std::string refuseOpen;      // a file that exists but cannot be opened (access denied)
  std::string refuseWriteOpen; // a file that can be read but not opened for writing
  std::string breakRead;       // a file whose read stops after readBytes with a read error
  uint32_t readBytes = 0;
  bool failWrites = false;     // every write stops half way (disk full)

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
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    if (!failWrites) return TestPlatform::FileWrite(handle, buffer, done);
    TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
    return platform::kOk;  // a short write: the disk is full
  }

 private:
  int brokenHandle_ = -1;
};

// A program session whose platform can be made to fail.
using FaultySession = testing_support::BasicSession<FaultyPlatform>;

}  // namespace packing_tests
