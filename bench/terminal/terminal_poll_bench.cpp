// The cost of the keyboard poll that the printed reports and the index walks make once per record,
// on the terminal platform over a pseudo-terminal of 80 x 25: the time of one `PollKey` call with
// no key waiting, and how long a key typed during such a loop takes to come out of `PollKey`
// (from the write on the terminal's side to the poll that returns it).
//
// Usage: terminal_poll_bench [--runs N] [--calls N] [--keys N]
//   (default 9 runs of 200,000 calls, 20 keys; TERM=xterm-256color)
//
// Each figure is the median of the runs, with the smallest and largest in brackets.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/terminal_main.h"

namespace {

using bench::Clock;
using bench::Median;

void Print(const char* what, const std::vector<double>& values, const char* unit) {
  if (values.empty()) {
    std::printf("%-34s -\n", what);
    return;
  }
  auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf("%-34s %10.1f %s  [%.1f - %.1f]\n", what, Median(values), unit, *low, *high);
}

// Everything the terminal has been sent and not read yet, thrown away.
void Drain(int master) {
  char buffer[8192];
  pollfd fd{master, POLLIN, 0};
  while (::poll(&fd, 1, 0) > 0 && ::read(master, buffer, sizeof buffer) > 0) {
  }
}

template <typename T>
bool ReadValue(int fd, T& value) {
  return ::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  long calls = 200000;
  int keys = 20;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc) {
      calls = std::max(1000L, std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--keys") == 0 && i + 1 < argc) {
      keys = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: terminal_poll_bench [--runs N] [--calls N] [--keys N]\n");
      return 2;
    }
  }
  std::string pattern = std::filesystem::temp_directory_path().string() + "/terminal-poll-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return 1;

  int results[2];  // the child's figures
  int goOn[2];     // the parent has sent a key
  if (::pipe(results) != 0 || ::pipe(goOn) != 0) return 1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return 1;
  if (child == 0) {
    if (::chdir(pattern.c_str()) != 0) ::_exit(3);
    ::setenv("TERM", "xterm-256color", 1);
    int status = platform::RunOnTerminal([&](platform::Platform& host) {
      host.WaitTicks(0);  // the first screen is out of the way
      for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        long got = 0;
        for (long i = 0; i < calls; ++i) got += host.PollKey() ? 1 : 0;
        double perCall = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(calls);
        (void)!::write(results[1], &perCall, sizeof perCall);
        (void)!::write(results[1], &got, sizeof got);
      }
      for (int k = 0; k < keys; ++k) {
        char sent = 0;
        (void)!::read(goOn[0], &sent, 1);
        // The loop of a printout: a poll per record until the key comes out.
        while (!host.PollKey()) {
        }
        int64_t at = Clock::now().time_since_epoch().count();
        (void)!::write(results[1], &at, sizeof at);
      }
      host.EndProgram(0);
      return 0;
    });
    ::_exit(status);
  }
  ::close(results[1]);
  ::close(goOn[0]);

  std::vector<double> perCall;
  long keysSeen = 0;
  for (int run = 0; run < runs; ++run) {
    pollfd fds[2] = {{results[0], POLLIN, 0}, {master, POLLIN, 0}};
    while (::poll(fds, 2, 10000) > 0 && (fds[0].revents & POLLIN) == 0) Drain(master);
    double figure = 0;
    long got = 0;
    if (!ReadValue(results[0], figure) || !ReadValue(results[0], got)) break;
    perCall.push_back(figure);
    keysSeen += got;
  }
  std::vector<double> latency;
  for (int k = 0; k < keys && perCall.size() == static_cast<size_t>(runs); ++k) {
    Drain(master);
    (void)!::write(goOn[1], "g", 1);
    // Sent at a varying moment of the child's loop of polls (which may look at the terminal only
    // now and then): a wait of 2 to 3 ms in steps of a seventh of a millisecond.
    ::usleep(static_cast<useconds_t>(2000 + 1000 * (k % 7) / 7));
    int64_t sentAt = Clock::now().time_since_epoch().count();
    (void)!::write(master, "x", 1);
    int64_t takenAt = 0;
    if (!ReadValue(results[0], takenAt)) break;
    latency.push_back(std::chrono::duration<double, std::micro>(Clock::duration(takenAt - sentAt)).count());
  }
  Drain(master);
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::remove_all(pattern);

  std::printf("PollKey on a pseudo-terminal (TERM=xterm-256color), %d runs of %ld calls, %d keys; median [min-max]\n",
              runs, calls, keys);
  Print("one call, no key waiting", perCall, "ns");
  Print("a typed key, until a poll takes it", latency, "us");
  if (keysSeen != 0) std::printf("(%ld keys came out of the timed calls, none was typed)\n", keysSeen);
  return perCall.size() == static_cast<size_t>(runs) && latency.size() == static_cast<size_t>(keys) ? 0 : 1;
}
