// What the benchmarks measure with: the clock, the median and spread of repeated runs, and a run in
// a child process of its own (so that its peak memory is that run's alone).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The middle value (of an even count, the mean of the two middle ones); 0 for none.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The largest value less the smallest; 0 for none.
inline double Spread(const std::vector<double>& values) {
  if (values.empty()) return 0;
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

// The median of repeated runs with the lowest and the highest; all 0 for none.
struct Figures {
  double median = 0, low = 0, high = 0;
};
inline Figures Summarize(const std::vector<double>& values) {
  if (values.empty()) return {};
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return {Median(values), *low, *high};
}

// The sizes the command line names (each argument a number), or the defaults when it names none.
inline std::vector<long> Sizes(int argc, char** argv, std::vector<long> defaults) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  return sizes.empty() ? defaults : sizes;
}

// Runs what() in a child process and returns its result (a plain struct, sent back through a pipe):
// a default one when the child sent none. got (when given): the child sent its result and ended
// with status 0. peakKb: the child's peak resident memory in kB.
template <class What>
auto InChild(What what, long& peakKb, bool* got = nullptr) -> std::invoke_result_t<What> {
  using Result = std::invoke_result_t<What>;
  static_assert(std::is_trivially_copyable_v<Result>);
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const Result result = what();
    const ssize_t written = write(fds[1], &result, sizeof result);
    _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 1);
  }
  close(fds[1]);
  Result result{};
  const bool whole = read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  if (!whole) result = {};
  close(fds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  peakKb = usage.ru_maxrss;
  if (got) *got = whole && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace bench
