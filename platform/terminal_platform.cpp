#include "platform/terminal_platform.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/batch_platform.h"
#include "platform/program_launch.h"
#include "platform/terminal_signals.h"

namespace platform {
namespace {

// A program that polls the keyboard in a loop (a printout) sees its screen this often.
constexpr std::chrono::milliseconds kPollPresent{50};
// A change shown by a pause of no ticks or a poll this soon after a key is held back until this
// time after the key: short work after a key reaches the terminal as one update, and the notice
// of longer work still comes before a user would miss it.
constexpr std::chrono::milliseconds kHoldAfterKey{80};
// A poll reads the terminal (and looks for signals, resizes and an idle print job) this often at
// most.
constexpr std::chrono::milliseconds kPollLook{1};

}  // namespace

TerminalPlatform::TerminalPlatform(Setup setup, TerminalScreen& screen, DataLock& lock)
    : HostPlatform(std::move(setup.drives)),
      screen_(screen),
      lock_(lock),
      printer_(std::move(setup.printerTarget)),
      programDirectory_(std::move(setup.programDirectory)),
      start_(Clock::now()),
      lastPresent_(start_),
      lastKey_(start_ - kHoldAfterKey),
      nextLook_(start_) {
  // A blank screen in light grey on black, as the PC starts.
  for (int i = 0; i < kPageBytes; i += 2) {
    Video()[i] = ' ';
    Video()[i + 1] = 7;
  }
  insertState = InheritedInsertState();
  printer_.SetLabelSheet(std::move(setup.labelSheet));
  startWish = InheritedStartWish();
}

int64_t TerminalPlatform::Milliseconds(Clock::time_point when) const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(when - start_).count();
}

uint32_t TerminalPlatform::Ticks() {
  double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
  return static_cast<uint32_t>(static_cast<uint64_t>(seconds * kTicksPerSecond));
}

TerminalPlatform::Clock::time_point TerminalPlatform::TimeOfTick(uint64_t tick) const {
  auto offset = std::chrono::duration<double>(static_cast<double>(tick) / kTicksPerSecond);
  return start_ + std::chrono::ceil<Clock::duration>(offset);
}

void TerminalPlatform::Present() {
  screen_.Show(Video(), CursorState());
  lastPresent_ = Clock::now();
  presentDue_ = Clock::time_point::max();
}

void TerminalPlatform::PresentSoon(Clock::time_point now) {
  Clock::time_point due = lastKey_ + kHoldAfterKey;
  if (now >= due) {
    Present();
  } else {
    presentDue_ = std::min(presentDue_, due);
  }
}

std::optional<KeyPress> TerminalPlatform::TakeKey(Clock::time_point now) {
  std::optional<KeyPress> key = keys_.Next();
  if (key) lastKey_ = now;
  return key;
}

// Work that reads a file for long after a key shows the notice held back before it.
int TerminalPlatform::FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) {
  int error = HostPlatform::FileRead(handle, buffer, done);
  PresentIfDue();
  return error;
}

int TerminalPlatform::FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  int error = HostPlatform::FileReadAt(handle, position, buffer, done);
  PresentIfDue();
  return error;
}

int TerminalPlatform::FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  int error = HostPlatform::FileReadMapped(handle, position, buffer, done);
  PresentIfDue();
  return error;
}

int TerminalPlatform::FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count,
                                     uint32_t offset, uint32_t width, std::span<uint8_t> out, uint32_t& done) {
  int error = HostPlatform::FileReadFields(handle, position, recordLength, count, offset, width, out, done);
  PresentIfDue();
  return error;
}

void TerminalPlatform::Leave(int status) {
  printer_.EndJob();
  disk().CloseAll();
  throw ProgramEnd{status};
}

void TerminalPlatform::HangUpNow(int status) {
  // The program is told once, and leaves as it does by itself; should it wait again meanwhile, it
  // ends here.
  if (!hungUp_) {
    hungUp_ = true;
    throw HangUp{status};
  }
  Leave(status);
}

void TerminalPlatform::HandleEvents() {
  if (int signo = StopSignal()) HangUpNow(128 + signo);
  if (TakeResize()) {
    screen_.Resized();
    Present();
  }
  printer_.EndIdleJob(Clock::now());
}

void TerminalPlatform::ReadTerminal() {
  char buffer[256];
  ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) HangUpNow(128 + SIGHUP);  // the terminal has gone
  keys_.Feed(std::string_view(buffer, static_cast<size_t>(got)), Milliseconds(Clock::now()));
}

void TerminalPlatform::Pump(Clock::time_point until, bool forKey) {
  while (true) {
    HandleEvents();
    if (forKey && keys_.HasKey()) return;
    Clock::time_point now = Clock::now();
    bool last = now >= until;
    if (now >= presentDue_) Present();  // a change held back after a key, now due
    Clock::time_point wake = std::min({until, printer_.IdleDeadline(), presentDue_});
    if (auto deadline = keys_.Deadline()) {
      wake = std::min(wake, start_ + std::chrono::milliseconds(*deadline));
    }
    int timeout = 0;
    if (!last && wake > now) {
      auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
      timeout = static_cast<int>(std::min<int64_t>(wait, INT_MAX));
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int count = fds[1].fd >= 0 ? 2 : 1;
    if (::poll(fds, static_cast<nfds_t>(count), timeout) > 0) {
      if (count == 2 && fds[1].revents != 0) DrainSignalWake();
      if (fds[0].revents != 0) ReadTerminal();
    }
    keys_.Expire(Milliseconds(Clock::now()));
    // Keys typed while the page cannot be seen (the terminal is too small) are not taken as meant.
    if (screen_.TooSmall()) {
      while (keys_.Next()) {
      }
    }
    if (last) {
      HandleEvents();
      return;
    }
  }
}

std::optional<KeyPress> TerminalPlatform::PollKey() {
  Clock::time_point now = Clock::now();
  if (now >= presentDue_) {
    Present();
  } else if (now - lastPresent_ >= kPollPresent) {
    PresentSoon(now);
  }
  if (now >= nextLook_) {
    Pump(now, true);
    now = Clock::now();
    nextLook_ = now + kPollLook;
  }
  return TakeKey(now);
}

std::optional<KeyPress> TerminalPlatform::WaitKey(int maxTicks) {
  Present();
  Clock::time_point until =
      maxTicks < 0 ? Clock::time_point::max() : TimeOfTick(static_cast<uint64_t>(Ticks()) + static_cast<uint64_t>(maxTicks));
  Pump(until, true);
  return TakeKey(Clock::now());
}

void TerminalPlatform::WaitTicks(uint32_t count) {
  if (count == 0) {
    PresentSoon(Clock::now());
    return;
  }
  Present();
  Pump(TimeOfTick(static_cast<uint64_t>(Ticks()) + count), false);
}

DateTime TerminalPlatform::Now() { return clock_.Now(); }

void TerminalPlatform::Sound(std::span<const Note> notes) {
  uint64_t ticks = 0;
  bool audible = false;
  for (const Note& note : notes) {
    ticks += static_cast<uint64_t>(std::max(note.ticks, 0));
    audible = audible || (note.hertz > 0 && note.ticks > 0);
  }
  if (audible) screen_.Bell();
  // The speaker held the program for as long as the notes played.
  if (ticks > 0) Pump(TimeOfTick(Ticks() + ticks), false);
}

bool TerminalPlatform::PrinterReady(int port) { return port == 1 && printer_.Ready(); }

bool TerminalPlatform::PrinterWrite(std::string_view bytes) { return printer_.Write(bytes); }

void TerminalPlatform::PrinterEndJob() { printer_.EndJob(); }

void TerminalPlatform::PrinterJobTitle(std::string_view title) { printer_.JobTitle(title); }

void TerminalPlatform::PrinterDocument(std::string_view name) { printer_.Document(name); }

bool TerminalPlatform::ProgramAvailable(std::string_view name) {
  return !ProgramPath(programDirectory_, name).empty();
}

void TerminalPlatform::StartProgram(std::string_view name) {
  // The last notice ("STANDBY - LOADING MAIN PROGRAM") is seen while the next program loads.
  Present();
  std::string path = ProgramPath(programDirectory_, name);
  printer_.EndJob();
  disk().CloseAll();
  lock_.Release();
  screen_.Stop();
  int error = ENOENT;
  std::string file = ProgramFileName(name);
  if (!path.empty()) error = ExecProgram(path, file, insertState, startWish);
  std::string shown = path.empty() ? programDirectory_ + "/" + (file.empty() ? std::string(name) : file) : path;
  std::fprintf(stderr, "Cannot start %.*s (%s): %s\n", static_cast<int>(name.size()), name.data(), shown.c_str(),
               std::strerror(error));
  throw ProgramEnd{1};
}

void TerminalPlatform::EndProgram(int status) {
  // A notice written just before the end reaches the terminal as well.
  Present();
  Leave(status);
}

}  // namespace platform
