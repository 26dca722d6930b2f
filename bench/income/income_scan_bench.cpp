// The income summary's scan of INVOICE.REC, measured on kvdata demo data sets of 10,000, 100,000
// and 1,000,000 invoices against reading the same file with a plain loop of 12,060-byte block
// reads. Each size is made in a temporary directory, measured in a child process of its own (so
// that the child's peak memory is the scan's alone) and removed again.
//
// Usage: income_scan_bench [SIZE ...]     (default 10000 100000 1000000)
//
// For every size: the best of several runs of each loop (the file is read once first, so both
// loops read it from the page cache), the ratio scan / plain reads, nanoseconds per record, and
// the child's peak resident memory.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
// Each loop runs at least this often and until it has taken this long in all; the best run counts.
constexpr int kMinRuns = 7;
constexpr double kMinSeconds = 0.5;

// The plain loop: block reads of 12,060 bytes from the first byte to the end.
uint64_t PlainReads(int handle) {
  std::vector<uint8_t> block(reports::kInvoiceBlockBytes);
  uint64_t bytes = 0;
  common::FileSeek(handle, 1);
  while (true) {
    uint32_t done = 0;
    int error = 0;
    common::BlockRead(handle, block, done, error);
    bytes += done;
    if (done < block.size()) return bytes;
  }
}

struct Measured {
  int32_t records = 0;
  int64_t invoices = 0;
  double plain = 1e9, scan = 1e9;
};

// In the child: the scan exactly as the totals screen runs it (choice 1, all dates), through the
// record layer's open invoice file.
Measured Measure(const std::string& directory) {
  Measured m;
  platform::BatchPlatform batch(directory);
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenInvoiceFiles()) {
      std::fprintf(stderr, "cannot open the invoice files of %s\n", directory.c_str());
      return;
    }
    const int handle = store::InvoiceFileHandle();
    m.records = store::InvoiceRecordCount();
    std::array<std::string, 13> taxable;
    for (size_t k = 1; k <= 11; ++k) taxable[k] = "YES";
    taxable[12] = "NO";
    const reports::TaxMarks marks = reports::TaxMarksOf(taxable);
    PlainReads(handle);  // into the page cache
    double spent = 0;
    for (int run = 0; run < kMinRuns || spent < kMinSeconds; ++run) {
      auto start = Clock::now();
      PlainReads(handle);
      const double plain = Seconds(Clock::now() - start);
      m.plain = std::min(m.plain, plain);
      start = Clock::now();
      const reports::IncomeTotals totals = reports::ScanInvoiceFile(handle, m.records, {}, marks);
      const double scan = Seconds(Clock::now() - start);
      m.scan = std::min(m.scan, scan);
      spent += std::min(plain, scan);
      m.invoices = totals.invoices;
    }
    store::CloseDataFiles();
  });
  return m;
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
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  const std::string temp = std::filesystem::temp_directory_path().string();
  std::printf("%10s %10s %12s %12s %7s %12s %12s\n", "invoices", "records", "plain s", "scan s", "ratio",
              "scan ns/rec", "peak RSS kB");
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
    long peakKb = 0;
    bool got = false;
    const Measured m = bench::InChild([&] { return Measure(directory); }, peakKb, &got);
    std::filesystem::remove_all(pattern);
    if (!got) {
      std::printf("%10ld: the measurement failed\n", invoices);
      continue;
    }
    std::printf("%10ld %10d %12.4f %12.4f %7.2f %12.1f %12ld\n", invoices, m.records, m.plain,
                m.scan, m.scan / m.plain, m.scan * 1e9 / m.records, peakKb);
  }
  return 0;
}
