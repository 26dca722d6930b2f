/*
 * Counts the calls made to the disk and spoils the chosen ones, passing the rest on to
 * TestPlatform. A count runs over all handles or names together, so a test picks a call by its
 * place in the whole run, not within one file.
 */
#include "tests/support/failing_writes.h"

namespace testing_support {

int FailingWritePlatform::FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) {
  ++writes;
  const bool later = writes > failWrite;
  // With failWrite 3, writes 1 and 2 are whole, the third fails, and laterWrites decides from the
  // fourth on.
  if (failWrite == 0 || writes < failWrite || (later && laterWrites == LaterWrites::kWhole)) {
    return TestPlatform::FileWrite(handle, buffer, done);
  }
  // Tested before laterWrites, so later writes that are not whole give this error too.
  if (writeError != platform::kOk) return writeError;
  if (later && laterWrites == LaterWrites::kNothing) {
    done = 0;
    return platform::kOk;  // nothing more fits
  }
  // Half is rounded down: 5 bytes write 2, and 1 byte writes none.
  return TestPlatform::FileWrite(handle, buffer.first(buffer.size() / 2), done);
}

int FailingWritePlatform::FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) {
  if (!reads.Fails()) return TestPlatform::FileRead(handle, buffer, done);
  done = 0;
  if (reads.error != platform::kOk) return reads.error;
  return TestPlatform::FileRead(handle, buffer.first(buffer.size() / 2), done);
}

int FailingWritePlatform::FileSeek(int handle, uint32_t position) {
  return seeks.Fails() ? seeks.error : TestPlatform::FileSeek(handle, position);
}

int FailingWritePlatform::FileFlush(int handle) {
  return flushes.Fails() ? flushes.error : TestPlatform::FileFlush(handle);
}

// A failing close still lets the handle go, as a close that reports an error does.
int FailingWritePlatform::FileClose(int handle) {
  int error = TestPlatform::FileClose(handle);
  return closes.Fails() ? closes.error : error;
}

int FailingWritePlatform::FileDelete(std::string_view name) {
  return deletes.Fails() ? deletes.error : TestPlatform::FileDelete(name);
}

int FailingWritePlatform::SetFileStamp(std::string_view name, const platform::FileStamp& stamp) {
  return stamps.Fails() ? stamps.error : TestPlatform::SetFileStamp(name, stamp);
}

}  // namespace testing_support
