// The CPU time the terminal platform spends planning one screen update, with the codes of a real
// terminfo entry: a full-screen change (every cell of a page of mixed colours, boxes and text
// replaced by another such page), a single changed cell (a typed character) and an unchanged page.
//
// Usage: terminal_update_bench [--runs N] [--term TERM]     (default 9 runs, TERM=xterm-256color)
//
// Each figure is the median time per update over the runs, with the smallest and largest in
// brackets, and the bytes the update sends (so that a faster planner can be seen to send the same).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/terminal_codes.h"
#include "platform/terminal_update.h"

namespace {

using platform::VideoPage;

// A screen like the programs': a coloured ground, a box of double lines, rows of text in two
// colours, and a few blinking cells; seed varies the text and the colours.
VideoPage MakePage(uint32_t seed) {
  std::mt19937 random(seed);
  VideoPage page{};
  const uint8_t ground = static_cast<uint8_t>(0x10 * (1 + random() % 7) + 15);
  for (size_t i = 0; i < page.size(); i += 2) {
    page[i] = ' ';
    page[i + 1] = ground;
  }
  auto put = [&](int row, int col, uint8_t ch, uint8_t attr) {
    size_t at = static_cast<size_t>((row * 80 + col) * 2);
    page[at] = ch;
    page[at + 1] = attr;
  };
  for (int col = 5; col < 75; ++col) {
    put(2, col, 0xCD, ground);
    put(22, col, 0xCD, ground);
  }
  for (int row = 3; row < 22; ++row) {
    put(row, 5, 0xBA, ground);
    put(row, 74, 0xBA, ground);
  }
  for (int row = 4; row < 21; ++row) {
    const uint8_t attr = static_cast<uint8_t>(random() % 2 == 0 ? ground : 0x70);
    for (int col = 8; col < 8 + static_cast<int>(random() % 60); ++col) {
      put(row, col, static_cast<uint8_t>('A' + random() % 26), attr);
    }
  }
  for (int i = 0; i < 10; ++i) put(24, static_cast<int>(random() % 80), '*', static_cast<uint8_t>(0x8E));
  return page;
}

struct Figure {
  double median, low, high;
  size_t bytes;
};

// Plans the update from each page of pairs to the next one, count times, runs times over.
Figure Measure(const platform::TerminalCodes& codes, const std::vector<std::pair<VideoPage, VideoPage>>& pairs,
               int count, int runs) {
  std::vector<double> times;
  size_t bytes = 0;
  for (int run = 0; run < runs; ++run) {
    auto start = std::chrono::steady_clock::now();
    size_t sent = 0;
    for (int i = 0; i < count; ++i) {
      const auto& [shown, page] = pairs[static_cast<size_t>(i) % pairs.size()];
      platform::TerminalState state;
      state.pen = platform::ColoursOf(0x07, codes.colourCount);
      state.row = 0;
      state.col = 0;
      sent += platform::PlanUpdate(codes, shown, page, state).size();
    }
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    times.push_back(took.count() / count);
    bytes = sent / static_cast<size_t>(count);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), times.back(), bytes};
}

void Print(const char* what, const Figure& f) {
  std::printf("%-26s %10.2f us  [%.2f - %.2f]  %6zu bytes\n", what, f.median, f.low, f.high, f.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 9;
  const char* term = "xterm-256color";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--term") == 0 && i + 1 < argc) {
      term = argv[++i];
    } else {
      std::fprintf(stderr, "usage: terminal_update_bench [--runs N] [--term TERM]\n");
      return 2;
    }
  }
  ::setenv("TERM", term, 1);
  int null = ::open("/dev/null", O_WRONLY);
  platform::TerminalCodes codes;
  std::string error;
  if (!platform::LoadTerminalCodes(null, codes, error)) {
    std::fprintf(stderr, "terminal_update_bench: %s\n", error.c_str());
    return 1;
  }
  codes.width = 80;
  codes.height = 25;

  std::vector<std::pair<VideoPage, VideoPage>> full, single, same;
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    VideoPage a = MakePage(seed), b = MakePage(seed + 100);
    full.emplace_back(a, b);
    VideoPage typed = a;
    size_t at = static_cast<size_t>(((4 + seed % 16) * 80 + 10 + seed) * 2);
    typed[at] = static_cast<uint8_t>(typed[at] == 'x' ? 'y' : 'x');
    single.emplace_back(a, typed);
    same.emplace_back(a, a);
  }
  std::printf("terminal %s, %d runs, median time per update\n", term, runs);
  Print("full-screen change", Measure(codes, full, 2000, runs));
  Print("single-cell change", Measure(codes, single, 20000, runs));
  Print("unchanged page", Measure(codes, same, 20000, runs));
  platform::UnloadTerminalCodes();
  ::close(null);
  return 0;
}
