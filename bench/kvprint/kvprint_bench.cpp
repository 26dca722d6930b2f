// kvprint on a ledger job of 100 pages (each: the 10 cpi heading, 53 condensed invoice lines of
// 132 characters, the rule, a form feed), measured three ways, each the median of several runs:
//   render    the job into a PDF file by the library, as kvprint -o does (flushed to disk);
//   kvprint   the whole program, started as a process, job file to PDF file;
//   text      the reference: the same job bytes written to a plain file with one write and flushed
//             to disk, the strongest fair setting for "writing the same bytes as a text file".
// Then the peak memory of the kvprint process for jobs of 100 and 1,000 pages, which must be
// the same: pages are drawn and written out as they end.
// Two more cases, each as the whole program, with its peak memory at PAGES and 10 x PAGES:
//   split     kvprint --split of a capture of a statement run: PAGES statements of one page, each
//             a document of its own (the job's mark), one PDF for each;
//   labels    kvprint --labels letter-30 of a labels run: 30 x PAGES one-across labels, laid out
//             on PAGES sheets.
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
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/descriptor_write.h"
#include "platform/job_marks.h"
#include "tools/kvprint/job_renderer.h"
#include "tools/kvprint/output_files.h"

extern char** environ;

namespace {

using bench::Clock;
using bench::Median;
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

template <class Work>
double MedianSeconds(Work work) {
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    auto start = Clock::now();
    if (!work()) {
      std::fprintf(stderr, "kvprint_bench: a run failed\n");
      std::exit(1);
    }
    seconds.push_back(bench::Seconds(Clock::now() - start));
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

// A statement of one page, as a statement run prints it, for customer n.
std::string StatementPage(int n) {
  std::string page = "\x1BP\x12" "CUSTOMER " + std::to_string(n) + "\r\n12 ELM STREET\r\nSPRINGFIELD, IL 62701\r\n\r\n\r\n";
  page += "STATEMENT DATE: 01/04/27" + std::string(47, ' ') + "PAGE #: 1\r\n" + std::string(79, '-') + "\r\n";
  for (int line = 0; line < 20; ++line) {
    char text[96];
    std::snprintf(text, sizeof text, "%-6d   12/%02d/26 %10.2f %12.2f %12.2f %10.2f %13.2f\r\n", 10000 + n * 20 + line,
                  line % 28 + 1, 100.0 + line, 0.0, 25.0, 6.25, 131.25 + line);
    page += text;
  }
  page += std::string(30, ' ') + "TOTAL AMOUNT DUE\r\n" + std::string(34, ' ') + "THANK YOU\r\n\f";
  return page;
}

// A capture file of one statement run of `statements` customers, with its mark.
bool WriteStatementCapture(const std::string& path, int statements) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  platform::JobMarks marks{"20270104-094500", "Statements 2027-01-04", {}};
  uint64_t offset = 0;
  bool ok = true;
  for (int n = 1; n <= statements && ok; ++n) {
    const std::string page = StatementPage(n);
    marks.documents.push_back({offset, "statement-" + std::to_string(n) + "-CUSTOMER"});
    offset += page.size();
    ok = platform::WriteToDescriptor(fd, page);
  }
  ok = ok && platform::WriteToDescriptor(fd, platform::EncodeJobRecords(marks) + std::string(platform::kJobEndMark));
  return ::close(fd) == 0 && ok;
}

// A labels run of `labels` one-across labels.
bool WriteLabels(const std::string& path, int labels) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (int n = 1; n <= labels && ok; ++n) {
    ok = platform::WriteToDescriptor(fd, "JOHN SMITH " + std::to_string(n) +
                                             "\r\n12 ELM STREET\r\nSUITE 4\r\nSPRINGFIELD, IL 62701\r\nUSA\r\n\x1BP\x12\r\n");
  }
  return ::close(fd) == 0 && ok;
}

// Runs kvprint with these arguments; its peak resident memory in KB, or -1 when it failed.
long RunKvprintWith(std::vector<std::string> words) {
  words.insert(words.begin(), KVPRINT_PROGRAM);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The names --split lists go nowhere.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

long RunKvprint(const std::string& job, const std::string& pdf) { return RunKvprintWith({job, "-o", pdf}); }

// Runs one case of the whole program at `pages` and ten times as many: the median time at `pages`
// and the peak memory of both.
void ProgramCase(const char* what, int pages, const std::function<bool(int)>& write,
                 const std::function<std::vector<std::string>()>& args) {
  std::vector<long> peaks;
  for (int count : {pages * 10, pages}) {
    if (!write(count)) std::exit(1);
    peaks.push_back(RunKvprintWith(args()));
  }
  const double seconds = MedianSeconds([&] { return RunKvprintWith(args()) >= 0; });
  std::printf("  %-36s %8.2f ms  %9.0f pages/s   peak %ld KB (%d pages), %ld KB (%d pages)\n", what, seconds * 1e3,
              pages / seconds, peaks[1], pages, peaks[0], pages * 10);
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

  const std::string capture = (work / "LPT1.PRN").string();
  const std::string split = (work / "split").string();
  ProgramCase(
      "split (a PDF per statement)", pages, [&](int count) { return WriteStatementCapture(capture, count); },
      [&] { return std::vector<std::string>{"--split", capture, "-o", split}; });
  const std::string labels = (work / "LABELS.PRN").string();
  ProgramCase(
      "labels (letter-30, 30 a sheet)", pages, [&](int count) { return WriteLabels(labels, count * 30); },
      [&] { return std::vector<std::string>{"--labels", "letter-30", labels, "-o", pdf}; });
  std::filesystem::remove_all(work);
  return 0;
}
