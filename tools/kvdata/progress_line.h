// The progress line of a long kvdata command on standard error: what it is doing, how many of its
// records are done of how many, and how many a second, written over itself ("\r", the line, then
// the erasure of what an older, longer line left) and erased when the work is done. It shows only
// on a terminal, and only once the command has run for a second, so that short commands and
// output sent to a file or a pipe never carry it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kvdata {

// "rebuilding the indexes: 412,000 of 1,000,000 (41%), 205,000 a second"; done is shown as at
// most total, and the rate is left out before a tenth of a second has passed.
std::string ProgressLineText(std::string_view what, int64_t done, int64_t total, double seconds);

class ProgressLine {
 public:
  // seconds: the time since the command started (a clock the platform keeps).
  ProgressLine(std::ostream& err, bool terminal, std::function<double()> seconds);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // The work has come this far; shown when it is time to (at most ten times a second).
  void Report(std::string_view what, int64_t done, int64_t total);
  // Erases the line, if one is shown, before anything else is written.
  void Clear();

 private:
  std::ostream& err_;
  bool terminal_;
  std::function<double()> seconds_;
  double shownAt_ = -1;
  // When the piece of work now reported began, for its rate.
  std::string what_;
  double whatSince_ = 0;
  bool shown_ = false;
};

}  // namespace kvdata
