/*
 * Runs a body within a ProgramScope and turns a thrown ProgramEnd into the returned status; other
 * exceptions pass through.
 */
#include "platform/program_run.h"

namespace platform {

int RunProgram(Platform& platform, const std::function<void()>& body) {
  ProgramScope scope(platform);
  try {
    body();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace platform
