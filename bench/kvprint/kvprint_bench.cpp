// kvprint on a ledger job of 100 pages (each: the 10 cpi heading, 53 condensed invoice lines of
// 132 characters, the rule, a form feed), measured three ways, each the median of several runs:
//   render    the job into a PDF file by the library, as kvprint -o does (flushed to disk);
//   kvprint   the whole program, started as a process, job file to PDF file;
//   text      the reference: the same job bytes written to a plain file with one write and flushed
//             to disk, the strongest fair setting for "writing the same bytes as a text file".
// Then the peak memory of the kvprint process for jobs of 100 and 1,000 pages, which must be
// the same: pages are drawn and written out as they end.
//
// Usage: kvprint_bench [PAGES]     (default 100)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/descriptor_write.h"
#include "tools/kvprint/job_renderer.h"
#include "tools/kvprint/output_files.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 9;

// Page number `page` of the ledger job.
std::string LedgerPage(int page) {
  std::string job;
  job += "\x12\r\n\x1BP\r\n03/15/96             INVOICE LIST - ALL INVOICES            Page: " +
         std::to_string(page) + "\r\n                       From: 01/01/96 To: 03/15/96\r\n";
  job += "\x0F" "Customer Name                  Inv#   Date     Paid   Emp#   Purchases\r\n\x12" +
         std::string(75, '\xC4') + "\r\n";
  for (int line = 0; line < 53; ++line) {
    char text[160];
    std::snprintf(text, sizeof text, "\x0F%-30s %6d  01/05/96 01/20/96  %3d %12.2f %12.2f %12.2f %11.2f %13.2f",
                  "SMITH, JOHN", 1000 + page * 53 + line, line % 9, 1234.5 + line, 20.0, 15.0, 61.73, 1331.23 + line);
    std::string row = text;
    row.resize(133, ' ');
    job += row + "\r\n";
  }
  job += "\x12\f";
  return job;
}

std::string LedgerJob(int pages) {
  std::string job;
  for (int page = 1; page <= pages; ++page) job += LedgerPage(page);
  return job;
}

// The job written page by page, so that this program stays small: a child started from it counts
// this program's peak memory as its own until it has started kvprint.
bool WriteLedgerFile(const std::string& path, int pages) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (int page = 1; page <= pages && ok; ++page) ok = platform::WriteToDescriptor(fd, LedgerPage(page));
  return ::close(fd) == 0 && ok;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <class Work>
double MedianSeconds(Work work) {
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    if (!work()) {
      std::fprintf(stderr, "kvprint_bench: a run failed\n");
      std::exit(1);
    }
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  return Median(seconds);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = platform::WriteToDescriptor(fd, bytes) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool Render(const std::shared_ptr<kvprint::PrinterFont>& font, const std::string& job, const std::string& pdf) {
  kvprint::ReplacingFile file(pdf);
  std::string why;
  if (!file.Open(why)) return false;
  kvprint::JobRenderer renderer(font, kvprint::PageModelFor(kvprint::Letter()),
                                [&](std::string_view bytes) { return file.Write(bytes); });
  renderer.Feed(job);
  return renderer.Finish() && file.Commit(why);
}

// Runs kvprint on a job file; its peak resident memory in KB, or -1 when it failed.
long RunKvprint(const std::string& job, const std::string& pdf) {
  std::vector<std::string> words = {KVPRINT_PROGRAM, job, "-o", pdf};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("kvprint_bench." + std::to_string(::getpid()));
  std::filesystem::create_directories(work);
  const std::string pdf = (work / "LEDGER.pdf").string();
  // Memory first, while this program holds no job.
  std::vector<std::pair<int, long>> memory;
  for (int count : {pages, pages * 10}) {
    const std::string jobFile = (work / ("JOB" + std::to_string(count) + ".PRN")).string();
    if (!WriteLedgerFile(jobFile, count)) return 1;
    memory.emplace_back(count, RunKvprint(jobFile, pdf));
  }

  const std::string job = LedgerJob(pages);
  const std::string jobFile = (work / "LEDGER.PRN").string();
  if (!WriteFile(jobFile, job)) return 1;

  std::string why;
  auto font = kvprint::PrinterFont::Load(why);
  if (!font) {
    std::fprintf(stderr, "kvprint_bench: %s\n", why.c_str());
    return 1;
  }
  const double render = MedianSeconds([&] { return Render(font, job, pdf); });
  const double program = MedianSeconds([&] { return RunKvprint(jobFile, pdf) >= 0; });
  const double text = MedianSeconds([&] { return WriteFile((work / "LEDGER.TXT").string(), job); });
  const auto pdfBytes = std::filesystem::file_size(pdf);

  std::printf("ledger job: %d pages, %zu bytes; PDF %ju bytes (medians of %d runs)\n", pages, job.size(),
              static_cast<uintmax_t>(pdfBytes), kRuns);
  std::printf("  render (library, to a flushed file)  %8.2f ms  %9.0f pages/s\n", render * 1e3, pages / render);
  std::printf("  kvprint (whole program)              %8.2f ms  %9.0f pages/s\n", program * 1e3, pages / program);
  std::printf("  text file of the same bytes          %8.2f ms\n", text * 1e3);
  std::printf("  render / text %.1f, kvprint / text %.1f\n", render / text, program / text);

  for (const auto& [count, peak] : memory) std::printf("  peak memory of kvprint, %5d pages: %ld KB\n", count, peak);
  std::filesystem::remove_all(work);
  return 0;
}
