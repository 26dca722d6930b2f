// The platform of the suite's programs on a real terminal: the video page and keys through the
// terminal (terminal_screen.h, key_decoder.h), the host's clock, the printer sink of MIRO_LPT1
// (printer_sink.h), the host's files for the drives (host_disk.h) and program start by execv
// (program_launch.h).
//
// Nothing is drawn while the program writes the page. The terminal is brought up to date when the
// program waits for a key, pauses, or polls the keyboard (at most every 50 ms, so a long printout
// still shows its box), and when it ends or starts another program, so that its last notice is
// seen. A pause of no ticks or a poll within a moment (80 ms) of the key that the program last
// took holds the change back until that moment has passed: work that is done by then reaches the
// terminal as one update, its final screen, when the program next waits; longer work shows its
// notice when the moment has passed, at its next poll, pause, wait or file read. Every wait also
// reads the terminal into the queue of decoded keys, ends a print job that has been idle for a
// few seconds, follows resizes, and tells the program when it has been asked to stop (SIGINT,
// SIGTERM, SIGHUP: HangUp, see platform.h); a poll does that at most every millisecond, and in between only
// takes a key already decoded, so a printout's poll of each record costs no system call.
#pragma once

#include <chrono>
#include <string>

#include "platform/data_lock.h"
#include "platform/host_platform.h"
#include "platform/key_decoder.h"
#include "platform/printer_sink.h"
#include "platform/suite_clock.h"
#include "platform/terminal_screen.h"

namespace platform {

class TerminalPlatform : public HostPlatform {
 public:
  struct Setup {
    DriveMap drives;
    std::string printerTarget;     // the value of MIRO_LPT1 (see printer_sink.h)
    std::string labelSheet;        // the value of MIRO_LABELS
    std::string programDirectory;  // where the suite's programs are started from
  };

  // screen must be started; lock is the data directory's, released when another program starts.
  TerminalPlatform(Setup setup, TerminalScreen& screen, DataLock& lock);

  // The host's reads; each then shows a change held back after a key once it is due.
  int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) override;
  int FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override;
  int FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override;
  int FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                     uint32_t width, std::span<uint8_t> out, uint32_t& done) override;

  std::optional<KeyPress> PollKey() override;
  std::optional<KeyPress> WaitKey(int maxTicks) override;
  uint32_t Ticks() override;
  void WaitTicks(uint32_t count) override;
  DateTime Now() override;
  int SetDateTime(const DateTime& when) override { return clock_.Set(when); }
  void Sound(std::span<const Note> notes) override;
  bool PrinterReady(int port) override;
  bool PrinterWrite(std::string_view bytes) override;
  void PrinterEndJob() override;
  void PrinterJobTitle(std::string_view title) override;
  void PrinterDocument(std::string_view name) override;
  [[noreturn]] void StartProgram(std::string_view name) override;
  [[noreturn]] void EndProgram(int status) override;

 protected:
  bool ProgramAvailable(std::string_view name) override;

 private:
  using Clock = std::chrono::steady_clock;

  void Present();
  // Shows the page now, or when the moment after the last key has passed.
  void PresentSoon(Clock::time_point now);
  // Shows the page when a change held back is due.
  void PresentIfDue() {
    if (presentDue_ != Clock::time_point::max() && Clock::now() >= presentDue_) Present();
  }
  // A key handed to the program.
  std::optional<KeyPress> TakeKey(Clock::time_point now);
  // Reads the terminal until a key has been decoded (forKey) or the time has come, whichever is
  // first; meanwhile handles signals, resizes and idle print jobs.
  void Pump(Clock::time_point until, bool forKey);
  void HandleEvents();
  void ReadTerminal();
  Clock::time_point TimeOfTick(uint64_t tick) const;
  int64_t Milliseconds(Clock::time_point when) const;
  // Ends the program without starting another: print job ended, files closed.
  [[noreturn]] void Leave(int status);
  // The program has been asked to end from outside, or its terminal has gone: HangUp the first
  // time, Leave after that.
  [[noreturn]] void HangUpNow(int status);

  TerminalScreen& screen_;
  DataLock& lock_;
  PrinterSink printer_;
  std::string programDirectory_;
  KeyDecoder keys_;
  Clock::time_point start_;
  Clock::time_point lastPresent_;
  Clock::time_point lastKey_;
  Clock::time_point presentDue_ = Clock::time_point::max();  // max: nothing held back
  Clock::time_point nextLook_;  // when a poll next reads the terminal
  SuiteClock clock_;
  bool hungUp_ = false;  // the program has been told to end (HangUp)
};

}  // namespace platform
