// A test platform whose disk fails at a chosen write, so that a test can cut an operation short at
// each of its writes in turn: the failing write stops half way, as on a full disk (a short write),
// or gives an error, and the writes after it are whole again, write nothing (the disk stays full)
// or stop half way as well. Reads, seeks, flushes, closes, deletes and date stamps can each be made
// to fail at a chosen call in the same way (FailingCall).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/test_platform.h"

namespace testing_support {

// What the writes after the failing one do.
enum class LaterWrites {
  kWhole,    // they are written whole: the disk had a moment's trouble
  kNothing,  // they write nothing: the disk is full
  kHalf,     // each stops half way too
};

// One kind of call that fails at a chosen count: that call (and with laterFail every one after it)
// gives error instead of doing its work. A failing read with error kOk reads half of what it was
// asked for (a short read).
struct FailingCall {
  int failAt = 0;              // the call (counted from 1, as calls counts) that fails; 0: none
  int error = platform::kAccessDenied;
  bool laterFail = false;      // the calls after it fail as well
  int calls = 0;               // the calls made so far (a test may set it back to 0)

  // Counts a call; true when it is to fail.
  bool Fails() {
    ++calls;
    return failAt != 0 && (calls == failAt || (laterFail && calls > failAt));
  }
};

class FailingWritePlatform : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;

  int failWrite = 0;  // the write (counted from 1, as writes counts) that fails; 0: none
  LaterWrites laterWrites = LaterWrites::kWhole;
  int writeError = platform::kOk;  // what a failing write gives; kOk makes it a short write
  int writes = 0;                  // the writes made so far (a test may set it back to 0)

  // From the next write on, every write stops half way.
  void FailEveryWrite() {
    failWrite = writes + 1;
    laterWrites = LaterWrites::kHalf;
  }

  // The other calls, each failing as its FailingCall says (FileReadAt is a seek and a read).
  FailingCall reads, seeks, flushes, closes, deletes, stamps;

  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override;
  int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) override;
  int FileSeek(int handle, uint32_t position) override;
  int FileFlush(int handle) override;
  int FileClose(int handle) override;
  int FileDelete(std::string_view name) override;
  int SetFileStamp(std::string_view name, const platform::FileStamp& stamp) override;
};

}  // namespace testing_support
