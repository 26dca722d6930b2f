// A test session whose disk fills up at a chosen write: that write stops half way and every one
// after it writes nothing, as on a full disk, so a test can cut an operation short at each of its
// writes in turn; with laterWrites kWhole only that write fails (the disk had a moment's trouble).
#pragma once

#include <utility>

#include "platform/test_platform.h"
#include "tests/support/failing_writes.h"
#include "tests/support/session.h"

namespace store_testing {

class FailingDisk : public testing_support::FailingWritePlatform {
 public:
  explicit FailingDisk(platform::TestOptions options) : FailingWritePlatform(std::move(options)) {
    laterWrites = testing_support::LaterWrites::kNothing;
  }
};

using FailingSession = testing_support::BasicSession<FailingDisk>;

}  // namespace store_testing
