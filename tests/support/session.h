// A test's program session: a temporary current directory, the in-memory platform over it, and the
// program state of a fresh run, so a test can call the common services directly or run a whole
// program with scripted keys.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/program_state.h"
#include "platform/test_platform.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// The test platform over a directory (by default at the tests' usual moment).
inline platform::TestOptions OptionsFor(const std::string& directory, platform::DateTime now = platform::TestOptions{}.now) {
  platform::TestOptions options;
  options.directory = directory;
  options.now = now;
  return options;
}
inline platform::TestOptions OptionsFor(const TempDir& dir, platform::DateTime now = platform::TestOptions{}.now) {
  return OptionsFor(dir.path(), now);
}

// Host is the test platform, or one derived from it that makes the disk or the printer fail.
template <class Host>
class BasicSession {
 public:
  explicit BasicSession(platform::DateTime now = {1996, 3, 15, 9, 5, 0, 0})
      : host(OptionsFor(dir, now)), scope_(host) {
    common::ResetProgramState();
  }

  TempDir dir;
  Host host;

  // Runs a program's entry function to its end (return, exit, start of another program, or the
  // end of the key script); returns its exit status.
  int Run(const std::function<void()>& entry) { return common::RunProgram(host, entry); }

 private:
  platform::ProgramScope scope_;
};

using Session = BasicSession<platform::TestPlatform>;

// True when a screen text (or a line of it) shows text.
inline bool Shows(std::string_view screen, std::string_view text) { return screen.find(text) != std::string_view::npos; }

}  // namespace testing_support
