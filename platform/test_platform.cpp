/*
 * Runs a program from a script in place of a keyboard and keeps what it does in memory. Type and
 * Press append to one queue of steps, which PollKey and WaitKey consume from the front. Time is a
 * tick counter moved by scripted pauses and WaitTicks, and Now works out the clock from it. A run
 * ends by exception: ProgramEnd or HangUp is thrown through the calling program to whoever started
 * it.
 */
#include "platform/test_platform.h"

#include <ctime>
#include <stdexcept>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/local_time.h"

namespace platform {

// The base class is built before options_, so the drive map reads its paths from options before
// the move empties them.
TestPlatform::TestPlatform(TestOptions options)
    : HostPlatform(DriveMap{options.directory, options.driveA, options.driveB}), options_(std::move(options)) {
  // A blank screen in light grey on black, as the PC starts.
  for (int i = 0; i < kPageBytes; i += 2) {
    // A cell is two bytes, character first and attribute second, as CharAt and Attr expect.
    Video()[i] = ' ';
    Video()[i + 1] = 7;
  }
}

void TestPlatform::Press(KeyPress key) { script_.push_back(key); }

void TestPlatform::Type(std::string_view script) {
  size_t i = 0;
  while (i < script.size()) {
    char c = script[i];
    if (c != '{') {
      script_.push_back(KeyForChar(static_cast<uint8_t>(c)));
      ++i;
      continue;
    }
    size_t close = script.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed { in key script");
    // For "{F1}" at i = 0, close is 3: the name is the two characters from 1, and scanning goes on
    // at 4.
    std::string_view name = script.substr(i + 1, close - i - 1);
    i = close + 1;
    if (name == "Snap") {
      script_.push_back(Snap{});
    } else if (name == "HangUp") {
      script_.push_back(HangUpStep{});
    } else if (name.starts_with("Wait ")) {
      script_.push_back(Pause{static_cast<uint32_t>(std::stoul(std::string(name.substr(5))))});
    } else if (name == "LBrace") {
      script_.push_back(KeyForChar('{'));
    } else if (name.starts_with("#")) {
      script_.push_back(KeyForChar(static_cast<uint8_t>(std::stoi(std::string(name.substr(1))))));
    } else if (auto key = NamedKey(name)) {
      script_.push_back(*key);
    } else {
      throw std::invalid_argument("unknown key name in script: " + std::string(name));
    }
  }
}

void TestPlatform::TakeSnapshot() { snapshots.push_back(ScreenText()); }

std::optional<KeyPress> TestPlatform::PollKey() {
  while (!script_.empty()) {
    Step& step = script_.front();
    if (auto* key = std::get_if<KeyPress>(&step)) {
      KeyPress pressed = *key;
      // The key was copied first because key points into the step that this destroys.
      script_.pop_front();
      return pressed;
    }
    if (std::holds_alternative<Snap>(step)) {
      // A snapshot belongs to a key wait; a poll passes over it only once the screen is recorded.
      TakeSnapshot();
      script_.pop_front();
      continue;
    }
    if (std::holds_alternative<HangUpStep>(step)) {
      script_.pop_front();
      // The step is already off the queue, so a later key call carries on behind it. 129 is 128
      // plus the number of SIGHUP, as shells report it.
      throw HangUp{128 + 1};
    }
    // A pause: time passes one tick per poll until it is over.
    auto& pause = std::get<Pause>(step);
    ++ticks_;
    // With "{Wait 3}", three polls give no key and the fourth reaches the next step.
    if (--pause.ticks == 0) script_.pop_front();
    return std::nullopt;
  }
  return std::nullopt;
}

// A negative maxTicks sets no limit, so pauses are then passed whole until a key, a hang-up or the
// end of the script.
std::optional<KeyPress> TestPlatform::WaitKey(int maxTicks) {
  ++presents;
  uint32_t waited = 0;
  while (true) {
    if (script_.empty()) {
      // This also ends a wait that has a time limit; otherwise a program looping on such waits
      // would never stop.
      scriptRanOut = true;
      disk().CloseAll();
      throw ProgramEnd{0};
    }
    Step& step = script_.front();
    if (auto* key = std::get_if<KeyPress>(&step)) {
      KeyPress pressed = *key;
      script_.pop_front();
      return pressed;
    }
    if (std::holds_alternative<Snap>(step)) {
      TakeSnapshot();
      script_.pop_front();
      continue;
    }
    if (std::holds_alternative<HangUpStep>(step)) {
      script_.pop_front();
      throw HangUp{128 + 1};
    }
    auto& pause = std::get<Pause>(step);
    if (maxTicks >= 0) {
      // A pause longer than the wait is split. With maxTicks 5 and "{Wait 9}", five ticks pass, no
      // key is returned and 4 stay queued for the next call.
      uint32_t left = static_cast<uint32_t>(maxTicks) - waited;
      if (pause.ticks > left) {
        pause.ticks -= left;
        ticks_ += left;
        return std::nullopt;
      }
      waited += pause.ticks;
    }
    ticks_ += pause.ticks;
    script_.pop_front();
    // A pause that ends exactly at the limit counts as a timeout; the key behind it is left for
    // the next call.
    if (maxTicks >= 0 && waited == static_cast<uint32_t>(maxTicks)) return std::nullopt;
  }
}

void TestPlatform::WaitTicks(uint32_t count) {
  ++presents;
  ticks_ += count;
}

DateTime TestPlatform::Now() {
  // The fixed start time, moved on by the ticks that have passed.
  struct tm start {};
  start.tm_year = options_.now.year - 1900;
  start.tm_mon = options_.now.month - 1;
  start.tm_mday = options_.now.day;
  start.tm_hour = options_.now.hour;
  start.tm_min = options_.now.minute;
  start.tm_sec = options_.now.second;
  // The starting hundredths are added before the split into seconds, so they carry: 250 elapsed
  // plus 80 gives 330, which is 3 seconds and 30 hundredths.
  long centis = static_cast<long>((ticks_ - clockSetAt_) * 100.0 / kTicksPerSecond) + options_.now.hundredths;
  start.tm_sec += static_cast<int>(centis / 100);
  // timegm reads the fields as UTC, so no daylight-saving change shifts the result.
  timegm(&start);  // normalises the fields
  DateTime now;
  now.year = start.tm_year + 1900;
  now.month = start.tm_mon + 1;
  now.day = start.tm_mday;
  now.hour = start.tm_hour;
  now.minute = start.tm_min;
  now.second = start.tm_sec;
  now.hundredths = static_cast<int>(centis % 100);
  return now;
}

int TestPlatform::SetDateTime(const DateTime& when) {
  if (!ExistingLocalTime(when)) return 13;
  options_.now = when;
  // Now counts from this mark; without it, ticks from before the change would be added to the new
  // time.
  clockSetAt_ = ticks_;
  return 0;
}

void TestPlatform::Sound(std::span<const Note> notes) { sounds.emplace_back(notes.begin(), notes.end()); }

bool TestPlatform::PrinterReady(int port) { return port == 1 && printerReady; }

bool TestPlatform::PrinterWrite(std::string_view bytes) {
  // Refused calls count too, so printerRefusesAt = 3 means the third call, whatever became of the
  // first two.
  ++printerWrites;
  const bool refused = printerRefusesAt != 0 && (printerWrites == printerRefusesAt ||
                                                 (printerRefusesLater && printerWrites > printerRefusesAt));
  if (!printerReady || refused) return false;
  printed.append(bytes);
  job_.append(bytes);
  return true;
}

void TestPlatform::PrinterEndJob() {
  if (!job_.empty()) printJobs.push_back(std::move(job_));
  // A moved-from string has no guaranteed content, so it is cleared before the next job collects
  // in it.
  job_.clear();
}

void TestPlatform::PrinterJobTitle(std::string_view title) { printMarks.push_back("title:" + std::string(title)); }

void TestPlatform::PrinterDocument(std::string_view name) {
  printMarks.push_back("document:" + std::string(name) + "@" + std::to_string(printed.size()));
}

void TestPlatform::StartProgram(std::string_view name) {
  // Output not yet closed as a job is recorded here, since the throw below returns to no caller.
  PrinterEndJob();
  disk().CloseAll();
  startedProgram = std::string(name);
  throw ProgramEnd{0};
}

void TestPlatform::EndProgram(int status) {
  PrinterEndJob();
  disk().CloseAll();
  endStatus = status;
  throw ProgramEnd{status};
}

bool TestPlatform::ProgramAvailable(std::string_view name) {
  std::string file = ProgramFileName(name);
  return !file.empty() && options_.programs.count(file) > 0;
}

std::string TestPlatform::Chars(int row, int col, int len) const {
  std::string out;
  // From column 71 of 80 this gives 10 cells, the last column included.
  if (len <= 0) len = kColumns - col + 1;
  for (int c = col; c < col + len && c <= kColumns; ++c) out += static_cast<char>(CharAt(row, c));
  return out;
}

std::string TestPlatform::Line(int row) const { return Cp437ToUtf8(Chars(row, 1)); }

std::string TestPlatform::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    text += Line(row);
    if (row < kRows) text += '\n';
  }
  return text;
}

uint8_t TestPlatform::CharAt(int row, int col) const {
  // Rows and columns count from 1: row 2, column 3 is cell 82, so its character is at byte 164 and
  // its attribute at 165.
  return Video()[((row - 1) * kColumns + (col - 1)) * 2];
}

uint8_t TestPlatform::Attr(int row, int col) const {
  return Video()[((row - 1) * kColumns + (col - 1)) * 2 + 1];
}

}  // namespace platform
