// The income summary's scan of INVOICE.REC, measured on kvdata demo data sets of 10,000, 100,000
// and 1,000,000 invoices against dd bs=1M of the same file to /dev/null, both with the file in the
// host's cache (it is read once first). Each run of the scan is the first scan of a new process,
// as when a user presses Enter on the totals menu: the child opens the data files as the reports
// program does, and the time is that of ScanInvoiceFile (choice 1, all dates), the work between
// the key and the totals drawn. dd is timed as a whole program. Medians of the runs (at least 5),
// the lowest and the highest, the ratio scan / dd, nanoseconds per record and the child's peak
// resident memory.
//
// Usage: income_scan_bench [--runs N] [SIZE ...]     (default 10000 100000 1000000, 7 runs)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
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
#include "bench/demo_data_set.h"
#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "reports/functions/income_summary.h"
#include "store/records/record_files.h"

namespace {

using bench::Clock;
using bench::Seconds;

struct Measured {
  int32_t records = 0;
  int64_t invoices = 0;
  double seconds = 0;
};

// In the child: the data files opened, then one scan exactly as the totals screen runs it.
Measured ScanOnce(const std::string& directory) {
  Measured m;
  platform::BatchPlatform batch(directory);
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenInvoiceFiles()) {
      std::fprintf(stderr, "cannot open the invoice files of %s\n", directory.c_str());
      return;
    }
    m.records = store::InvoiceRecordCount();
    std::array<std::string, 13> taxable;
    for (size_t k = 1; k <= 11; ++k) taxable[k] = "YES";
    taxable[12] = "NO";
    const reports::TaxMarks marks = reports::TaxMarksOf(taxable);
    auto start = Clock::now();
    const reports::IncomeTotals totals = reports::ScanInvoiceFile(store::InvoiceFileHandle(), m.records, {}, marks);
    m.seconds = Seconds(Clock::now() - start);
    m.invoices = totals.invoices;
    store::CloseDataFiles();
  });
  return m;
}

// One scan in a child process: what it measured, and its peak memory.
bool ScanInChild(const std::string& directory, Measured& m, long& peakKb) {
  long peak = 0;
  bool got = false;
  m = bench::InChild([&] { return ScanOnce(directory); }, peak, &got);
  peakKb = std::max(peakKb, peak);
  return got;
}

// dd bs=1M of the file to /dev/null, as a whole program: its wall time.
double RunDd(const std::string& file) {
  auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 2);
    std::string in = "if=" + file;
    execlp("dd", "dd", in.c_str(), "of=/dev/null", "bs=1M", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return Seconds(Clock::now() - start);
}

bool RoomFor(const std::string& directory, long invoices) {
  struct statvfs disk {};
  if (statvfs(directory.c_str(), &disk) != 0) return true;
  const double needed = invoices * 804.0 * 1.3 + 100e6;  // records, indexes and some room
  return static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize) > needed;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  int runs = 7;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::max(5, std::atoi(argv[++i]));
    } else {
      sizes.push_back(std::atol(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  const std::string temp = std::filesystem::temp_directory_path().string();
  std::printf("%10s %10s %22s %22s %7s %12s %12s\n", "invoices", "records", "dd bs=1M s [low-high]",
              "scan s [low-high]", "ratio", "scan ns/rec", "peak RSS kB");
  for (long invoices : sizes) {
    if (!RoomFor(temp, invoices)) {
      std::printf("%10ld: not enough free disk space in %s, skipped\n", invoices, temp.c_str());
      continue;
    }
    std::string pattern = temp + "/income-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string directory = pattern + "/data";
    if (!bench::MakeDemo(KVDATA_PROGRAM, directory, std::max(50L, invoices / 50), invoices)) {
      std::printf("%10ld: kvdata demo failed\n", invoices);
      std::filesystem::remove_all(pattern);
      continue;
    }
    const std::string file = directory + "/INVOICE.REC";
    RunDd(file);  // into the host's cache
    std::vector<double> dd, scan;
    Measured m;
    long peakKb = 0;
    bool failed = false;
    for (int run = 0; run <= runs && !failed; ++run) {
      // dd and the scan in turn, so that both meet the machine as it is at that moment; the first
      // round warms up and is not counted.
      double ddSeconds = RunDd(file);
      failed = ddSeconds < 0 || !ScanInChild(directory, m, peakKb);
      if (run == 0) continue;
      dd.push_back(ddSeconds);
      scan.push_back(m.seconds);
    }
    std::filesystem::remove_all(pattern);
    if (failed) {
      std::printf("%10ld: the measurement failed\n", invoices);
      continue;
    }
    const bench::Figures d = bench::Summarize(dd), s = bench::Summarize(scan);
    std::printf("%10ld %10d %8.4f [%.4f-%.4f] %8.4f [%.4f-%.4f] %7.2f %12.1f %12ld\n", invoices, m.records, d.median,
                d.low, d.high, s.median, s.low, s.high, s.median / d.median, s.median * 1e9 / m.records, peakKb);
  }
  return 0;
}
