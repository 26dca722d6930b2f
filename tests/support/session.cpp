/*
 * Puts the test host over the session's temporary directory, which must exist first, resets the
 * program state before the test uses it, and runs entry functions on that host.
 */
#include "tests/support/session.h"

#include "common/program_state.h"

namespace testing_support {

namespace {
platform::TestOptions OptionsFor(const TempDir& dir, platform::DateTime now) {
  platform::TestOptions options;
  options.directory = dir.path();
  options.now = now;
  return options;
}
}  // namespace

Session::Session(platform::DateTime now) : host(OptionsFor(dir, now)), scope_(host) { common::ResetProgramState(); }

Session::~Session() = default;

int Session::Run(const std::function<void()>& entry) { return common::RunProgram(host, entry); }

}  // namespace testing_support
