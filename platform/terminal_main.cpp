/*
 * Runs one program on the user's terminal and turns however it ends into the process's exit
 * status. The checks come first and return 1 with a message: both standard streams must be
 * terminals, and the directory's lock must be free. Then the signal handlers go in, the screen
 * starts, and the platform is built over screen and lock and handed to the program. Ending is by
 * return value or by exception, and both paths meet where the screen stops and the lock is
 * released.
 */
#include "platform/terminal_main.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/data_lock.h"
#include "platform/program_files.h"
#include "platform/program_launch.h"
#include "platform/terminal_platform.h"
#include "platform/terminal_screen.h"
#include "platform/terminal_signals.h"

namespace platform {
namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  // ERANGE means the path did not fit, so the buffer doubles (4096, 8192, ...); another failure
  // gives an empty string, and the caller reads errno for its message.
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The host directory of a diskette drive: the variable's value, else ~/.miro-plus/<letter>.
std::string DriveDirectory(const char* variable, const char* letter) {
  const char* value = std::getenv(variable);
  // A variable set to nothing counts as unset.
  if (value != nullptr && *value != '\0') return value;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::string(home) + "/.miro-plus/" + letter;
}

const char* ProgramName() {
  const char* name = program_invocation_short_name;
  return name != nullptr && *name != '\0' ? name : "miro-plus";
}

}  // namespace

int RunOnTerminal(const std::function<int(Platform&)>& run) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: this program runs on a terminal: start it from a terminal window, not with its input or output redirected.\n",
                 ProgramName());
    return 1;
  }
  std::string directory = CurrentDirectory();
  if (directory.empty()) {
    std::fprintf(stderr, "%s: cannot tell the current directory: %s\n", ProgramName(), std::strerror(errno));
    return 1;
  }
  DataLock lock;
  switch (lock.Take(directory)) {
    case DataLock::Result::kTaken:
      break;
    case DataLock::Result::kBusy:
      std::fprintf(stderr, "Another MIRO-PLUS program is running in this directory.\n");
      return 1;
    case DataLock::Result::kFailed:
      std::fprintf(stderr, "%s: cannot use the directory %s: %s\n", ProgramName(), directory.c_str(),
                   std::strerror(lock.error()));
      return 1;
  }

  InstallSignalHandlers();
  // A program that leaves through exit() still gives the terminal back.
  static bool exitHook = false;
  // The flag stays false if registration fails, so a later call tries again; once it succeeds the
  // hook is not added twice.
  if (!exitHook) exitHook = std::atexit([] { RestoreTerminalNow(); }) == 0;

  TerminalScreen screen;
  std::string error;
  if (!screen.Start(error)) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(), error.c_str());
    return 1;
  }

  int status = 0;
  try {
    TerminalPlatform::Setup setup;
    setup.drives = DriveMap{directory, DriveDirectory("MIRO_DRIVE_A", "A"), DriveDirectory("MIRO_DRIVE_B", "B")};
    const char* printer = std::getenv("MIRO_LPT1");
    setup.printerTarget = printer != nullptr ? printer : "";
    const char* labels = std::getenv("MIRO_LABELS");
    setup.labelSheet = labels != nullptr ? labels : "";
    setup.programDirectory = RunningProgramDirectory();
    setup.drives.programFiles = ProgramFileDirectories(setup.programDirectory);
    TerminalPlatform host(std::move(setup), screen, lock);
    try {
      // EndProgram throws ProgramEnd from inside the HangUp handler, and a handler beside it could
      // not catch that, hence the outer try.
      try {
        status = run(host);
      } catch (const HangUp& hangUp) {
        // A program run without the common runner, which leaves it: it ends here.
        host.EndProgram(hangUp.status);
      }
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
  } catch (const std::exception& fault) {
    // Stopped before printing, so the message does not go to the program's screen.
    screen.Stop();
    std::fprintf(stderr, "internal error: %s\n", fault.what());
    status = 70;
  }
  // StartProgram has already stopped the screen and released the lock when it fails, so both calls
  // must bear repeating.
  screen.Stop();
  lock.Release();

  if (int signo = StopSignal()) {
    // Asked to stop: the program has ended cleanly; the process ends as the signal says.
    ResetSignalHandlers();
    std::raise(signo);
  }
  return status;
}

}  // namespace platform
