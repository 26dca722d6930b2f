// The bytes that the reports program sends to its terminal, measured on a pseudo-terminal of
// 80 x 25: the first screen (the income menu), the change to the date-range screen, a typed
// character of a date, the change to the income totals screen, and the same totals screen drawn
// whole again after a resize. The totals step is one update when the invoice file is read quickly,
// or the working note and then the totals when the reading takes long enough for the note to be
// shown; updates are told apart by the pauses between them, and the table says how many there
// were and when the first and the last came after the key.
//
// Usage: terminal_bytes_bench [--runs N] [--term TERM] [--invoices N] [--log] [KVREPORT ...]
//   With no program, the kvreport of this build. Several programs (say an older build's) are
//   measured side by side on the same data, one column each. --log writes the bytes of each typed
//   character of the first run to standard error, control bytes spelt out.
//
// Every figure is the median of the runs, with the smallest and largest in brackets when they
// differ. The last column of each program is its bytes as a share of the full redraw.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Median;

// No output for this long after a key: the program waits for the next one. The totals take
// longer: the scan of the invoice file comes before them.
constexpr auto kQuiet = std::chrono::milliseconds(300);
constexpr auto kQuietAfterScan = std::chrono::milliseconds(3000);
// A pause of this much inside the output of one key separates two updates.
constexpr auto kBetweenUpdates = std::chrono::milliseconds(3);

struct Chunk {
  Clock::time_point at;
  size_t bytes;
  std::string text;
};

// The output of the program until it has been quiet for a while, as it came.
std::vector<Chunk> ReadUntilQuiet(int master, Clock::duration quiet = kQuiet) {
  std::vector<Chunk> chunks;
  Clock::time_point last = Clock::now();
  char buffer[65536];
  while (Clock::now() - last < quiet) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 20) <= 0) continue;
    ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    last = Clock::now();
    chunks.push_back({last, static_cast<size_t>(got), std::string(buffer, static_cast<size_t>(got))});
  }
  return chunks;
}

// The bytes of the output as they can be read: control bytes as ESC, ^H, \xNN.
std::string Readable(const std::vector<Chunk>& chunks) {
  std::string shown;
  for (const Chunk& c : chunks) {
    for (unsigned char byte : c.text) {
      if (byte == 0x1b) {
        shown += "ESC";
      } else if (byte < 0x20 || byte == 0x7f) {
        char code[8];
        std::snprintf(code, sizeof code, "^%c", byte ^ 0x40);
        shown += code;
      } else {
        shown += static_cast<char>(byte);
      }
    }
  }
  return shown;
}

size_t Total(const std::vector<Chunk>& chunks) {
  size_t total = 0;
  for (const Chunk& c : chunks) total += c.bytes;
  return total;
}

// The sizes of the updates in the output, told apart by the pauses between them.
std::vector<size_t> Updates(const std::vector<Chunk>& chunks) {
  std::vector<size_t> updates;
  for (size_t i = 0; i < chunks.size(); ++i) {
    if (i == 0 || chunks[i].at - chunks[i - 1].at > kBetweenUpdates) updates.push_back(0);
    updates.back() += chunks[i].bytes;
  }
  return updates;
}

enum Row {
  kFirst, kDates, kTyped, kTypedMost, kTotals, kWorkingNote, kTotalsUpdate, kRedraw,
  // Not bytes: the updates of the totals step, and when the first and the last came.
  kUpdates, kFirstAt, kLastAt, kRowCount
};
const char* const kRowNames[kRowCount] = {
    "first screen (income menu)",
    "change to the date-range screen",
    "a typed character (median)",
    "a typed character (most)",
    "change to the totals screen, all",
    "  before its last update (the note)",
    "  its last update (the totals)",
    "totals screen redrawn (resize)",
    "totals step: updates",
    "  first update, ms after the key",
    "  last update, ms after the key",
};

using Figures = std::vector<double>;

bool MakeDemo(const std::string& directory, long invoices) {
  std::vector<std::string> args = {KVDATA_PROGRAM, "demo", directory, "--invoices", std::to_string(invoices),
                                   "--customers", std::to_string(std::max(50L, invoices / 50))};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One run of the program from the income menu to the totals screen and its redraw; false when
// the program did not get there.
bool RunOnce(const std::string& program, const std::string& directory, const std::string& term, bool log,
             Figures& row) {
  {
    std::ofstream handOff(directory + "/RUNWHAT.DAT", std::ios::binary);
    handOff << "INCOME\r\n\r\nMM/DD/YY\r\n";
  }
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return false;
  if (child == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", term.c_str(), 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Clock::time_point pressed;
  auto press = [&](char key, Clock::duration quiet = kQuiet) {
    pressed = Clock::now();
    (void)!write(master, &key, 1);
    return ReadUntilQuiet(master, quiet);
  };
  row.assign(kRowCount, 0);
  row[kFirst] = static_cast<double>(Total(ReadUntilQuiet(master)));
  row[kDates] = static_cast<double>(Total(press('1')));
  const std::string dates = "010124123126";  // 01/01/24 to 12/31/26; the last digit ends the entry
  std::vector<double> typed;
  for (size_t i = 0; i + 1 < dates.size(); ++i) {
    std::vector<Chunk> sent = press(dates[i]);
    typed.push_back(static_cast<double>(Total(sent)));
    if (log) std::fprintf(stderr, "typed '%c': %zu bytes: %s\n", dates[i], Total(sent), Readable(sent).c_str());
  }
  row[kTyped] = Median(typed);
  row[kTypedMost] = *std::max_element(typed.begin(), typed.end());
  std::vector<Chunk> totals = press(dates.back(), kQuietAfterScan);
  if (log) {
    std::fprintf(stderr, "typed '%c' (the totals): %zu bytes in", dates.back(), Total(totals));
    for (size_t i = 0; i < totals.size(); ++i) {
      if (i == 0 || totals[i].at - totals[i - 1].at > kBetweenUpdates) {
        std::fprintf(stderr, " | at %.1f ms:", std::chrono::duration<double, std::milli>(totals[i].at - pressed).count());
      }
      std::fprintf(stderr, " %zu", totals[i].bytes);
    }
    // The last update, which shows the totals.
    size_t last = totals.size();
    while (last > 1 && totals[last - 1].at - totals[last - 2].at <= kBetweenUpdates) --last;
    if (last > 0) {
      std::vector<Chunk> update(totals.begin() + static_cast<std::ptrdiff_t>(last - 1), totals.end());
      std::fprintf(stderr, "\nits last update: %s", Readable(update).c_str());
    }
    std::fprintf(stderr, "\n");
  }
  std::vector<size_t> updates = Updates(totals);
  row[kTotals] = static_cast<double>(Total(totals));
  // The last update shows the totals; what came before it is the working note (a terminal
  // library may send one update in several pieces).
  row[kTotalsUpdate] = updates.empty() ? 0 : static_cast<double>(updates.back());
  row[kWorkingNote] = row[kTotals] - row[kTotalsUpdate];
  row[kUpdates] = static_cast<double>(updates.size());
  auto after = [&](const Chunk& c) { return std::chrono::duration<double, std::milli>(c.at - pressed).count(); };
  if (!totals.empty()) {
    row[kFirstAt] = after(totals.front());
    for (size_t i = 0; i < totals.size(); ++i) {
      if (i == 0 || totals[i].at - totals[i - 1].at > kBetweenUpdates) row[kLastAt] = after(totals[i]);
    }
  }
  kill(child, SIGWINCH);
  std::vector<Chunk> redraw = ReadUntilQuiet(master);
  row[kRedraw] = static_cast<double>(Total(redraw));
  kill(child, SIGTERM);
  ReadUntilQuiet(master);
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return row[kTotals] > 0 && row[kRedraw] > 0;
}

std::string Shown(const std::vector<double>& runs) {
  char text[64];
  double low = *std::min_element(runs.begin(), runs.end());
  double high = *std::max_element(runs.begin(), runs.end());
  // Bytes and counts are whole; times are shown to a tenth of a millisecond.
  bool whole = std::all_of(runs.begin(), runs.end(), [](double v) { return v == static_cast<double>(static_cast<long>(v)); });
  const char* one = whole ? "%.0f" : "%.1f";
  const char* range = whole ? "%.0f [%.0f-%.0f]" : "%.1f [%.1f-%.1f]";
  if (low == high) {
    std::snprintf(text, sizeof text, one, Median(runs));
  } else {
    std::snprintf(text, sizeof text, range, Median(runs), low, high);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  long invoices = 100000;
  std::string term = "xterm-256color";
  bool log = false;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--log") {
      log = true;
    } else if (arg == "--term" && i + 1 < argc) {
      term = argv[++i];
    } else if (arg == "--invoices" && i + 1 < argc) {
      invoices = std::max(1000L, std::atol(argv[++i]));
    } else {
      programs.push_back(std::filesystem::absolute(arg).string());
    }
  }
  if (programs.empty()) programs.push_back(KVREPORT_PROGRAM);

  std::string pattern = std::filesystem::temp_directory_path().string() + "/terminal-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::string directory = pattern + "/data";
  if (!MakeDemo(directory, invoices)) {
    std::fprintf(stderr, "kvdata demo failed\n");
    std::filesystem::remove_all(pattern);
    return 1;
  }

  // figures[program][row] = the runs' values
  std::vector<std::vector<std::vector<double>>> figures(programs.size(), std::vector<std::vector<double>>(kRowCount));
  for (int run = 0; run < runs; ++run) {
    for (size_t p = 0; p < programs.size(); ++p) {
      Figures row;
      if (!RunOnce(programs[p], directory, term, log && run == 0, row)) {
        std::fprintf(stderr, "%s: run %d did not reach the totals screen (%.0f %.0f %.0f bytes)\n", programs[p].c_str(), run + 1, row[kFirst], row[kTotals], row[kRedraw]);
        continue;
      }
      for (int r = 0; r < kRowCount; ++r) figures[p][static_cast<size_t>(r)].push_back(row[static_cast<size_t>(r)]);
    }
  }
  std::filesystem::remove_all(pattern);

  std::printf("bytes sent to the terminal (TERM=%s, %ld invoices, %d runs; median [min-max])\n", term.c_str(),
              invoices, runs);
  for (size_t p = 0; p < programs.size(); ++p) std::printf("program %zu: %s\n", p + 1, programs[p].c_str());
  std::printf("%-36s", "");
  for (size_t p = 0; p < programs.size(); ++p) std::printf(" | program %-14zu %8s", p + 1, "/redraw");
  std::printf("\n");
  for (int r = 0; r < kRowCount; ++r) {
    std::printf("%-36s", kRowNames[r]);
    for (size_t p = 0; p < programs.size(); ++p) {
      const auto& values = figures[p][static_cast<size_t>(r)];
      if (values.empty()) {
        std::printf(" | %-22s %8s", "-", "");
        continue;
      }
      double redraw = Median(figures[p][kRedraw]);
      if (r >= kUpdates) {
        std::printf(" | %-22s %8s", Shown(values).c_str(), "");
        continue;
      }
      std::printf(" | %-22s %7.2fx", Shown(values).c_str(), redraw > 0 ? Median(values) / redraw : 0);
    }
    std::printf("\n");
  }
  return 0;
}
