// A test's program session: a temporary current directory, the in-memory platform over it, and the
// program state of a fresh run, so a test can call the common services directly or run a whole
// program with scripted keys.
#pragma once

#include <functional>
#include <string>

#include "platform/test_platform.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class Session {
 public:
  explicit Session(platform::DateTime now = {1996, 3, 15, 9, 5, 0, 0});
  ~Session();

  TempDir dir;
  platform::TestPlatform host;

  // Runs a program's entry function to its end (return, exit, start of another program, or the
  // end of the key script); returns its exit status.
  int Run(const std::function<void()>& entry);

 private:
  platform::ProgramScope scope_;
};

}  // namespace testing_support
