// kvdata list against the floor of the printed report it stands for: a plain walk of the same index
// with IndexNext and one record read per step (the store's own ReadInvoiceRecord or
// ReadCustomerRecord, as the reports read), on kvdata demo data sets of 100,000 and 1,000,000
// invoices (and a tenth as many customers).
//
// Usage: lists_bench [SIZE ...]     (default 100000 1000000)
//
// Each run is a child process of its own (its peak memory is that run's alone). "list s" is the
// list's own work, from the open data files to its last CSV row written through kvdata's standard
// output onto /dev/null, against the walk's time, which also leaves out the opening and closing of
// the files; "kvdata s" is the whole command as kvdata runs it (kvdata::RunKvdata: the directory
// settled, the files opened and closed). Peak memory is the larger of the two runs of the list. The aged receivables ("aging, summary") are also timed
// alone: the summary the aged receivables screen computes before it draws its first page, and the
// screen itself ("aging, screen": kv's screen from the Enter on the date to its first page). Times
// are medians of five runs, with their spread (the slowest run less the fastest).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/demo_data_set.h"
#include "bench/index_walk.h"
#include "common/console.h"
#include "common/program_state.h"
#include "invoicing/aged_receivables.h"
#include "platform/batch_platform.h"
#include "platform/test_platform.h"
#include "store/lists/aged_receivables.h"
#include "store/lists/list_rows.h"
#include "store/records/record_files.h"
#include "tools/kvdata/kvdata.h"
#include "tools/kvdata/standard_output.h"

namespace {

using bench::Clock;
constexpr int kRuns = 5;

// kAccRecAndNewCustomer: as the receivable statements and labels find the customers.
using bench::Walked;
struct List {
  const char* name;
  std::vector<std::string> words;  // after "list DIR"
  Walked index;
};

const List kLists[] = {
    {"ledger, all", {"ledger"}, Walked::kInvName},
    {"ledger, employee 1", {"ledger", "--employee", "1"}, Walked::kInvName},
    {"receivables", {"receivables"}, Walked::kAccRec},
    {"paid", {"paid"}, Walked::kInvName},
    {"aging", {"aging"}, Walked::kAccRec},
    {"aging, + find", {"aging"}, Walked::kAccRecAndNewCustomer},
    {"directory", {"directory"}, Walked::kCustName},
    {"telephone", {"telephone"}, Walked::kCustName},
    {"labels", {"labels"}, Walked::kCustName},
};

struct Measured {
  double seconds = 0;
  long rows = 0;
  int status = 0;
};

// In the child: the list's own work, from the open files to its last row written as CSV onto
// /dev/null through kvdata's standard output (the same selection as the command line's).
Measured ListAlone(const std::string& directory, const List& list) {
  Measured m;
  const int null = open("/dev/null", O_WRONLY);
  kvdata::StandardOutput output(null);
  std::ostream out(&output);
  platform::BatchPlatform batch(directory);
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) return;
    store::lists::ListSelection selection;
    selection.list = *store::lists::ListNameOf(list.words[0]);
    if (list.words.size() == 3) selection.employee = std::atoi(list.words[2].c_str());
    const platform::DateTime now = common::Now();
    selection.today = now.year * 10000 + now.month * 100 + now.day;
    const auto start = Clock::now();
    store::lists::CsvRowWriter writer(out);
    const store::lists::ListOutcome outcome = store::lists::WriteList(selection, writer);
    writer.Flush();
    m.seconds = bench::Seconds(Clock::now() - start);
    m.rows = outcome.rows;
    store::CloseDataFiles();
  });
  output.Close();
  return m;
}

// In the child: the list as kvdata writes it, as CSV onto /dev/null, the whole command timed.
Measured RunList(const std::string& directory, const List& list) {
  Measured m;
  const int null = open("/dev/null", O_WRONLY);
  kvdata::StandardOutput output(null);
  std::ostream out(&output);
  std::ostream err(nullptr);
  kvdata::Host host;
  host.lockDirectory = [](const std::string&, std::string&) { return true; };
  std::vector<std::string> args = {"list", directory};
  args.insert(args.end(), list.words.begin(), list.words.end());
  args.push_back("--csv");
  const auto start = Clock::now();
  m.status = kvdata::RunKvdata(args, out, err, host);
  output.Close();
  m.seconds = bench::Seconds(Clock::now() - start);
  return m;
}

// In the child: the aged receivables of today (the demo's last day), as the screen computes them.
Measured AgingSummary(const std::string& directory) {
  Measured m;
  platform::BatchPlatform batch(directory);
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) return;
    const platform::DateTime now = common::Now();
    const auto start = Clock::now();
    const store::lists::AgedReceivables aged = store::lists::AgeReceivables(now.year * 10000 + now.month * 100 + now.day);
    m.seconds = bench::Seconds(Clock::now() - start);
    m.rows = static_cast<long>(aged.customers.size());
    store::CloseDataFiles();
  });
  return m;
}

// In the child: the aged receivables screen of the main program, from the Enter that takes today's
// date to the first page of customers drawn and waiting for a key (the test platform, reading the
// index files through mappings as the terminal program does).
Measured AgingScreen(const std::string& directory) {
  Measured m;
  platform::TestOptions options;
  options.directory = directory;
  options.mappedFiles = true;
  const platform::DateTime now = platform::BatchPlatform(directory).Now();
  options.now = now;
  platform::TestPlatform host(options);
  host.Type("{Enter}");
  Clock::time_point start;
  common::RunProgram(host, [&] {
    store::ResetStoreState();
    if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) return;
    start = Clock::now();
    invoicing::AgedReceivables();
  });
  m.seconds = bench::Seconds(Clock::now() - start);
  m.rows = host.scriptRanOut ? 1 : 0;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<long> sizes = bench::Sizes(argc, argv, {100000, 1000000});

  const std::string temp = std::filesystem::temp_directory_path().string();
  std::printf("%8s %-20s %8s %8s %9s %7s %8s %7s %6s %9s %9s %9s\n", "invoices", "list", "steps", "rows", "list s",
              "spread", "walk s", "spread", "ratio", "kvdata s", "peak kB", "walk kB");
  for (long size : sizes) {
    std::string pattern = temp + "/lists-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string directory = pattern + "/data";
    if (!bench::MakeDemo(KVDATA_PROGRAM, directory, size / 10, size)) {
      std::printf("%8ld: kvdata demo failed\n", size);
      std::filesystem::remove_all(pattern);
      continue;
    }
    for (const List& list : kLists) {
      std::vector<double> listTimes, walkTimes, wholeTimes;
      long peak = 0, walkPeak = 0, wholePeak = 0, steps = 0, rows = 0;
      int status = 0;
      for (int run = 0; run < kRuns; ++run) {
        const Measured whole = bench::InChild([&] { return RunList(directory, list); }, wholePeak);
        status = whole.status;
        wholeTimes.push_back(whole.seconds);
        const Measured listed = bench::InChild([&] { return ListAlone(directory, list); }, peak);
        rows = listed.rows;
        listTimes.push_back(listed.seconds);
        const bench::IndexWalk walked =
            bench::InChild([&] { return bench::WalkIndex(directory, list.index); }, walkPeak);
        walkTimes.push_back(walked.seconds);
        steps = walked.steps;
      }
      const double listTime = bench::Median(listTimes), walkTime = bench::Median(walkTimes);
      std::printf("%8ld %-20s %8ld %8ld %9.4f %7.4f %8.4f %7.4f %6.2f %9.4f %9ld %9ld%s\n", size, list.name, steps, rows,
                  listTime, bench::Spread(listTimes), walkTime, bench::Spread(walkTimes),
                  walkTime > 0 ? listTime / walkTime : 0, bench::Median(wholeTimes), std::max(peak, wholePeak),
                  walkPeak, status == 0 ? "" : "  (kvdata failed)");
    }
    std::vector<double> times;
    long peak = 0, customers = 0;
    for (int run = 0; run < kRuns; ++run) {
      const Measured m = bench::InChild([&] { return AgingSummary(directory); }, peak);
      times.push_back(m.seconds);
      customers = m.rows;
    }
    std::printf("%8ld %-20s %8s %8ld %9.4f %7.4f %8s %7s %6s %9s %9ld   (rows: customers that owe)\n", size,
                "aging, summary", "", customers, bench::Median(times), bench::Spread(times), "", "", "", "", peak);
    times.clear();
    for (int run = 0; run < kRuns; ++run) {
      times.push_back(bench::InChild([&] { return AgingScreen(directory); }, peak).seconds);
    }
    std::printf("%8ld %-20s %8s %8s %9.4f %7.4f %8s %7s %6s %9s %9ld   (kv: Enter to the first page)\n", size,
                "aging, screen", "", "", bench::Median(times), bench::Spread(times), "", "", "", "", peak);
    std::filesystem::remove_all(pattern);
  }
  return 0;
}
