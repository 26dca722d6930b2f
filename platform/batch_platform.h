// The platform of the command-line tools (kvdata and the build's own tools): the host's files, the
// host's clock, and no screen, keyboard, speaker or printer. Tools use the same file and record
// code as the programs through it. A write beyond the file-size limit (ulimit -f) fails as on a
// full disk (SIGXFSZ is ignored from the first batch platform on), so a tool reports it and
// removes what it had begun rather than dying half way.
#pragma once

#include <string>

#include "platform/host_platform.h"
#include "platform/suite_clock.h"

namespace platform {

class BatchPlatform : public HostPlatform {
 public:
  // The current drive is the host directory given (the data directory the tool works on).
  explicit BatchPlatform(std::string directory);

  std::optional<KeyPress> PollKey() override { return std::nullopt; }
  // There is no keyboard: a wait for a key ends the run.
  std::optional<KeyPress> WaitKey(int maxTicks) override;
  uint32_t Ticks() override;
  void WaitTicks(uint32_t count) override;
  DateTime Now() override;
  int SetDateTime(const DateTime& when) override { return clock_.Set(when); }
  void Sound(std::span<const Note>) override {}
  bool PrinterReady(int) override { return false; }
  bool PrinterWrite(std::string_view) override { return false; }
  void PrinterEndJob() override {}
  [[noreturn]] void StartProgram(std::string_view name) override;
  [[noreturn]] void EndProgram(int status) override;
  // True when the tool's standard error is a terminal (a person watching), not a file or a pipe.
  bool ErrorOutputIsTerminal() const;

 protected:
  bool ProgramAvailable(std::string_view) override { return false; }

 private:
  SuiteClock clock_;
};

}  // namespace platform
