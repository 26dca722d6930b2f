#include "tests/support/failing_writes.h"

namespace testing_support {

int FailingWritePlatform::FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) {
  ++writes;
  const bool later = writes > failWrite;
  if (failWrite == 0 || writes < failWrite || (later && laterWrites == LaterWrites::kWhole)) {
    return TestPlatform::FileWrite(handle, buffer, done);
  }
  if (writeError != platform::kOk) return writeError;
  if (later && laterWrites == LaterWrites::kNothing) {
    done = 0;
    return platform::kOk;  // nothing more fits
  }
  return TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
}

}  // namespace testing_support
