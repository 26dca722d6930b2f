/*
 * Shows the progress of long work as one terminal line that is written over in place. Report
 * decides whether a line is due and has ProgressLineText build it; Clear, which the destructor
 * also calls, wipes it. Callers must clear before writing anything else to the same stream, as the
 * line ends without a newline.
 */
#include "tools/kvdata/progress_line.h"

#include <algorithm>

namespace kvdata {
namespace {

constexpr double kQuietSeconds = 1.0;     // a command that ends sooner shows no line
constexpr double kBetweenLines = 0.1;     // a new line at most this often
constexpr double kRateAfterSeconds = 0.1;

// 1234567 -> "1,234,567".
std::string Grouped(int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left are a multiple of three: in 1234567 before the 2
    // and the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

}  // namespace

std::string ProgressLineText(std::string_view what, int64_t done, int64_t total, double seconds) {
  // Raised to 0 first, because clamp needs its upper bound no lower than its lower one.
  total = std::max<int64_t>(total, 0);
  done = std::clamp<int64_t>(done, 0, total);
  std::string text = std::string(what) + ": " + Grouped(done) + " of " + Grouped(total);
  // The division rounds down, so 100% appears only when done equals total.
  if (total > 0) text += " (" + std::to_string(done * 100 / total) + "%)";
  if (seconds >= kRateAfterSeconds) {
    text += ", " + Grouped(static_cast<int64_t>(static_cast<double>(done) / seconds)) + " a second";
  }
  return text;
}

ProgressLine::ProgressLine(std::ostream& err, bool terminal, std::function<double()> seconds)
    : err_(err), terminal_(terminal), seconds_(std::move(seconds)), whatSince_(seconds_()) {}

ProgressLine::~ProgressLine() { Clear(); }

void ProgressLine::Report(std::string_view what, int64_t done, int64_t total) {
  if (!terminal_) return;
  double now = seconds_();
  // The first piece of work began with the command; each later one at its first report.
  if (what != what_) {
    if (!what_.empty()) whatSince_ = now;
    what_ = what;
  }
  // A report that comes too soon is dropped, not kept: after a line at 1.00 s, one at 1.05 s is
  // lost. A negative shownAt_ means no line yet.
  if (now < kQuietSeconds || (shownAt_ >= 0 && now - shownAt_ < kBetweenLines)) return;
  shownAt_ = now;
  err_ << '\r' << ProgressLineText(what, done, total, now - whatSince_) << "\x1b[K" << std::flush;
  shown_ = true;
}

void ProgressLine::Clear() {
  if (!shown_) return;
  err_ << "\r\x1b[K" << std::flush;
  shown_ = false;
}

}  // namespace kvdata
