// A test platform whose disk fails at a chosen write, so that a test can cut an operation short at
// each of its writes in turn: the failing write stops half way, as on a full disk (a short write),
// or gives an error, and the writes after it are whole again, write nothing (the disk stays full)
// or stop half way as well.
#pragma once

#include <cstdint>
#include <span>

#include "platform/test_platform.h"

namespace testing_support {

// What the writes after the failing one do.
enum class LaterWrites {
  kWhole,    // they are written whole: the disk had a moment's trouble
  kNothing,  // they write nothing: the disk is full
  kHalf,     // each stops half way too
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

  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override;
};

}  // namespace testing_support
