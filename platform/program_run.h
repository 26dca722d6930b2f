// Running one program on a platform: the program's entry function runs with the platform in use
// until it returns, ends itself or starts another program (`ProgramEnd`).
#pragma once

#include <functional>

#include "platform/platform.h"

namespace platform {

// Runs body with platform as the current platform; returns the program's exit status.
int RunProgram(Platform& platform, const std::function<void()>& body);

}  // namespace platform
