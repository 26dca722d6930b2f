// The printed reports of the print menu, each run as a user runs it (the reports program started
// with "PRINT" and the report's keys), on kvdata demo data sets of 10,000 and 100,000 customers
// and invoices, printed to a file, against the floor of any report that walks an index: a plain
// walk of the same index with IndexNext and one record read per step (the store's own
// ReadCustomerRecord or ReadInvoiceRecord, as the reports read).
//
// Usage: print_bench [SIZE ...]     (default 10000 100000)
// PRINT_BENCH_ONLY=KEYS in the environment runs only the reports whose keys begin so ("A1", "I" for
// the five ledgers).
// PRINT_BENCH_PROFILE=1 runs each report once only, without the walk and the drawing after every
// record (for a profiler).
//
// Each run is a child process of its own (its peak memory is that run's alone), printing through
// the programs' own printer sink to a file (as MIRO_LPT1=FILE does), on a terminal of its own: a pseudo-terminal of 80 x 25 whose bytes are counted, drawn as the terminal program
// draws it (the changed cells only, at most every 50 ms while a report polls the keyboard, and at
// every wait). A second run of each report draws after every record instead, which gives the
// bytes that one printed record changes on the screen. Times are medians of several runs, each
// with its spread (the slowest run less the fastest); the mailing labels' pause of 6 ticks per
// label and the beeps take no time here.
//
// The labels pause before every label, and a real terminal is brought up to date at every pause:
// the rows "each pause" draw the screen there (what a user's run costs besides its pauses), the
// other labels rows draw at a pause only as at a keyboard poll, which leaves the report's own work.
// The statements and the receivable labels also look up the customer of each invoice: the rows
// "+ find" compare them with a walk of ACCREC.NDX that reads each invoice and finds and reads its
// customer by number.
//
// The column "bytes s" is the time of writing as many bytes as the report printed through the same
// printer sink to a file, in pieces of the size the programs hold their output in, and nothing
// else: the part of a report's time that is its printout's bytes themselves (the complete
// directory prints almost 5 times the bytes of the short one).
//
// What is timed is the same work on both sides. A report's time runs from the moment the print
// menu takes the report's first key to the wait for a key after the report (its menu shown again,
// or the end-of-file box): the program's start-up before the menu (reading the settings and the
// screen images, opening the data files, about 1 ms) and its ending are left out, as the walk's
// time leaves out its opening and closing of the same files. Both sides run on the host's files
// with the terminal program's transfers (a positioned read is one call, index files are read
// through mappings).
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/demo_data_set.h"
#include "bench/index_walk.h"
#include "common/console.h"
#include "common/program_state.h"
#include "platform/batch_platform.h"
#include "platform/printer_sink.h"
#include "platform/terminal_screen.h"
#include "platform/test_platform.h"
#include "reports/report_main.h"
#include "store/records/record_files.h"

namespace {

using bench::Clock;
constexpr int kRuns = 5;

using bench::Walked;

// The reports, with the index each one walks.
struct Report {
  std::string name;
  std::string keys;  // after the print menu
  Walked index;
  // Ledger 3: the first letters of the customer's last name, from which INVNAME.NDX is walked up
  // to the first name beyond them (empty: the whole index).
  std::string startName;
  bool drawAtEachPause = false;
};

// The customer of ledger 3: the first in name order of the customers whose last names share the
// most common first two letters, its number and those letters. False when there is none.
bool LedgerCustomer(const std::string& directory, int32_t& number, std::string& startName) {
  platform::BatchPlatform batch(directory);
  std::map<std::string, std::pair<long, int32_t>> byLetters;  // count, first customer number
  common::RunProgram(batch, [&] {
    store::ResetStoreState();
    if (!store::OpenCustomerFiles()) return;
    store::NameKey.assign(store::kNameKeyLength, ' ');
    store::IndexFind(store::CustNameIndex, store::NameKey, store::CustomerRecNo);
    while (store::IndexNext(store::CustNameIndex, store::NameKey, store::CustomerRecNo) == 0) {
      store::ReadCustomerRecord();
      const std::string& name = store::CustomerBuffer.CustLastName;
      if (store::FileStatus != 0 || store::IsHeaderName(name) || store::IsErasedName(name)) continue;
      const std::string letters = common::RightTrim(common::UpperCase(name.substr(0, 2)));
      if (letters.empty()) continue;
      auto [entry, added] = byLetters.try_emplace(letters, 0, store::CustomerBuffer.CustNumber);
      ++entry->second.first;
    }
    store::CloseDataFiles();
  });
  long most = 0;
  for (const auto& [letters, seen] : byLetters) {
    if (seen.first <= most) continue;
    most = seen.first;
    startName = letters;
    number = seen.second;
  }
  return most > 0;
}

// The reports to run: all, or those whose keys begin with only.
std::vector<Report> ReportsOf(const std::string& directory, const char* only) {
  std::vector<Report> reports = {
      {"directory, short", "A1", Walked::kCustName, ""},
      {"directory, complete", "A2", Walked::kCustName, ""},
      {"telephone list", "T", Walked::kCustName, ""},
      {"ledger 1, all", "I1{Enter}", Walked::kInvName, ""},
      {"ledger 2, employee 1", "I2{Enter}1{Enter}", Walked::kInvName, ""},
  };
  int32_t customer = 0;
  std::string startName;
  const bool ledger3 = only == nullptr || std::string_view("I3").starts_with(only) || std::string_view(only).starts_with("I3");
  if (ledger3 && LedgerCustomer(directory, customer, startName)) {
    reports.push_back({"ledger 3, " + startName + "...", "I3{Enter}" + std::to_string(customer) + "{Enter}",
                       Walked::kInvName, startName});
  }
  reports.insert(reports.end(), {
                                    {"ledger 4, receivable", "I4", Walked::kAccRec, ""},
                                    {"ledger 5, paid", "I5{Enter}", Walked::kInvName, ""},
                                    {"statements R", "SR", Walked::kAccRec, ""},
                                    {"statements R, + find", "SR", Walked::kAccRecAndCustomer, ""},
                                    {"labels A, all", "LAN", Walked::kCustName, ""},
                                    {"labels A, each pause", "LAN", Walked::kCustName, "", true},
                                    {"labels C, receivable", "LCN", Walked::kAccRec, ""},
                                    {"labels C, + find", "LCN", Walked::kAccRecAndCustomer, ""},
                                    {"labels C, each pause", "LCN", Walked::kAccRec, "", true},
                                });
  if (only != nullptr) std::erase_if(reports, [only](const Report& report) { return !report.keys.starts_with(only); });
  return reports;
}

// The test platform with the printer going to a file through the printer sink and the page drawn
// on a real terminal.
class BenchPlatform : public platform::TestPlatform {
 public:
  BenchPlatform(platform::TestOptions options, const std::string& sinkFile, platform::TerminalScreen& screen,
                bool everyPoll, bool eachPause)
      : TestPlatform(std::move(options)), sink_(sinkFile), screen_(screen), everyPoll_(everyPoll),
        eachPause_(eachPause) {}

  // Positioned transfers in one call, as the terminal program makes them (the test platform splits
  // them into a seek and a transfer for its own tests).
  int FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    return HostPlatform::FileReadAt(handle, position, buffer, done);
  }
  int FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) override {
    return HostPlatform::FileWriteAt(handle, position, buffer, done);
  }
  bool PrinterReady(int port) override { return port == 1 && sink_.Ready(); }
  bool PrinterWrite(std::string_view bytes) override { return sink_.Write(bytes); }
  void PrinterEndJob() override { sink_.EndJob(); }
  std::optional<platform::KeyPress> PollKey() override {
    PresentAsAtPoll();
    return Taken(TestPlatform::PollKey());
  }
  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    const Clock::time_point entered = Clock::now();
    Present();
    try {
      return Taken(TestPlatform::WaitKey(maxTicks));
    } catch (const platform::ProgramEnd&) {
      lastWait = entered;  // the keys have run out: the report is over
      throw;
    }
  }
  // The pause itself takes no time.
  void WaitTicks(uint32_t count) override {
    if (eachPause_) {
      Present();
    } else {
      PresentAsAtPoll();
    }
    TestPlatform::WaitTicks(count);
  }
  long drawn = 0;
  // When the first key was taken, and when the wait began that found no key left.
  std::optional<Clock::time_point> firstKey;
  std::optional<Clock::time_point> lastWait;

 private:
  std::optional<platform::KeyPress> Taken(std::optional<platform::KeyPress> key) {
    if (key && !firstKey) firstKey = Clock::now();
    return key;
  }
  void PresentAsAtPoll() {
    if (everyPoll_ || Clock::now() - lastPresent_ >= std::chrono::milliseconds(50)) Present();
  }
  void Present() {
    screen_.Show(Video(), CursorState());
    lastPresent_ = Clock::now();
    ++drawn;
  }
  platform::PrinterSink sink_;
  platform::TerminalScreen& screen_;
  bool everyPoll_;
  bool eachPause_;
  Clock::time_point lastPresent_{};
};

struct Measured {
  double seconds = 0;       // from the report's first key to the wait after it
  double wholeSeconds = 0;  // the program from its start to its end
  long terminalBytes = 0;
  long draws = 0;
  long printedBytes = 0;
  long records = 0;  // the invoices or customers printed
};

// The records a printout holds: invoice lines of the lists and statements, customers of the
// directories, the telephone list and the labels.
long PrintedRecords(const Report& report, std::istream& in) {
  std::string line;
  long records = 0;
  const std::string& keys = report.keys;
  while (std::getline(in, line)) {
    if (keys == "A1" || keys == "A2") {
      records += line.starts_with("\x0F") ? 1 : 0;
    } else if (keys == "T") {
      records += line.size() > 40 && line[33] == '(' ? 1 : 0;
    } else if (keys.starts_with("I")) {
      records += line.size() > 45 && line[0] == '\x0F' && line[41] == '/' ? 1 : 0;
    } else if (keys == "SR") {
      records += line.size() > 67 && line[10] == '/' && line[13] == '/' ? 1 : 0;
    } else {
      records += line.find("\x1BP\x12") != std::string::npos ? 1 : 0;
    }
  }
  return records;
}

// In the child: the report on a pseudo-terminal whose bytes a thread counts.
Measured RunReport(const std::string& directory, const Report& report, bool everyPoll) {
  Measured m;
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return m;
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  setenv("TERM", "xterm-256color", 1);
  std::atomic<long> counted{0};
  std::thread reader([&] {
    char buffer[65536];
    while (true) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got <= 0) return;
      counted += got;
    }
  });
  platform::TerminalScreen screen;
  std::string error;
  if (!screen.Start(error)) return m;

  const std::string sinkName = directory + "/PRINTED.BIN";
  std::filesystem::remove(sinkName);
  {
    std::ofstream(directory + "/RUNWHAT.DAT", std::ios::binary) << "PRINT\r\n12\r\nMM/DD/YY\r\n";
    platform::TestOptions options;
    options.directory = directory;
    options.mappedFiles = true;  // the index files read through mappings, as the terminal program reads them
    BenchPlatform bench(options, sinkName, screen, everyPoll, report.drawAtEachPause);
    bench.Type(report.keys);
    const auto start = Clock::now();
    common::RunProgram(bench, control::ReportMain);
    const auto end = Clock::now();
    m.wholeSeconds = bench::Seconds(end - start);
    m.seconds = bench::Seconds(bench.lastWait.value_or(end) - bench.firstKey.value_or(start));
    m.draws = bench.drawn;
  }
  screen.Stop();
  std::error_code noFile;
  const auto printed = std::filesystem::file_size(sinkName, noFile);
  m.printedBytes = noFile ? 0 : static_cast<long>(printed);
  {
    std::ifstream in(sinkName, std::ios::binary);
    m.records = PrintedRecords(report, in);
  }
  std::filesystem::remove(sinkName);
  usleep(100000);  // the last bytes through the terminal
  m.terminalBytes = counted;
  close(slave);
  close(STDIN_FILENO);
  close(STDOUT_FILENO);
  close(master);
  reader.join();
  return m;
}

// In the child: bytes written through the printer sink to a file in pieces of 16 KB (the size in
// which the programs hand on their held output), as one print job.
Measured BytesAlone(const std::string& directory, long bytes) {
  Measured m;
  const std::string sinkName = directory + "/BYTES.BIN";
  std::filesystem::remove(sinkName);
  const std::string piece(16384, ' ');
  {
    platform::PrinterSink sink(sinkName);
    const auto start = Clock::now();
    for (long left = bytes; left > 0; left -= static_cast<long>(piece.size())) {
      sink.Write(std::string_view(piece).substr(0, static_cast<size_t>(std::min<long>(left, static_cast<long>(piece.size())))));
    }
    sink.EndJob();
    m.seconds = bench::Seconds(Clock::now() - start);
  }
  std::filesystem::remove(sinkName);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<long> sizes = bench::Sizes(argc, argv, {10000, 100000});

  const std::string temp = std::filesystem::temp_directory_path().string();
  std::printf("%7s %-24s %8s %9s %7s %6s %8s %7s %10s %9s %9s %8s %8s %8s\n", "size", "report", "records", "report s",
              "spread", "ratio", "walk s", "spread", "term B/rec", "B/redraw", "print MB", "bytes s", "peak kB", "walk kB");
  for (long size : sizes) {
    std::string pattern = temp + "/print-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const std::string directory = pattern + "/data";
    if (!bench::MakeDemo(KVDATA_PROGRAM, directory, size, size)) {
      std::printf("%7ld: kvdata demo failed\n", size);
      std::filesystem::remove_all(pattern);
      continue;
    }
    std::filesystem::copy_file(std::filesystem::path(KVDATA_PROGRAM).parent_path() / "SCREENS.OVL",
                               directory + "/SCREENS.OVL", std::filesystem::copy_options::overwrite_existing);
    const char* only = std::getenv("PRINT_BENCH_ONLY");
    {
      // The program alone, started with "PRINT" and ended at the print menu: its start-up, which no
      // report's time holds.
      const Report startOnly{"(start, print menu)", "", Walked::kCustName, ""};
      std::vector<double> startTimes;
      long startPeak = 0;
      for (int run = 0; run < kRuns; ++run) {
        startTimes.push_back(
            bench::InChild([&] { return RunReport(directory, startOnly, false); }, startPeak).wholeSeconds);
      }
      std::printf("%7ld %-24s %8s %9.4f %7.4f\n", size, startOnly.name.c_str(), "", bench::Median(startTimes),
                  bench::Spread(startTimes));
    }
    const bool profile = std::getenv("PRINT_BENCH_PROFILE") != nullptr;
    for (const Report& report : ReportsOf(directory, only)) {
      if (profile) {
        long profilePeak = 0;
        const Measured once = bench::InChild([&] { return RunReport(directory, report, false); }, profilePeak);
        std::printf("%7ld %-24s %8ld %9.4f\n", size, report.name.c_str(), once.records, once.seconds);
        continue;
      }
      std::vector<double> reportTimes, walkTimes, bytesTimes;
      Measured last;
      long peak = 0, walkPeak = 0;
      for (int run = 0; run < kRuns; ++run) {
        last = bench::InChild([&] { return RunReport(directory, report, false); }, peak);
        reportTimes.push_back(last.seconds);
        walkTimes.push_back(
            bench::InChild([&] { return bench::WalkIndex(directory, report.index, report.startName); }, walkPeak)
                .seconds);
      }
      for (int run = 0; run < kRuns; ++run) {
        long bytesPeak = 0;
        bytesTimes.push_back(
            bench::InChild([&] { return BytesAlone(directory, last.printedBytes); }, bytesPeak).seconds);
      }
      long everyPeak = 0;
      const Measured every = bench::InChild([&] { return RunReport(directory, report, true); }, everyPeak);
      const double reportTime = bench::Median(reportTimes), walkTime = bench::Median(walkTimes);
      const double perRecord = last.records > 0 ? static_cast<double>(last.terminalBytes) / static_cast<double>(last.records) : 0;
      const double perRedraw = every.draws > 0 ? static_cast<double>(every.terminalBytes) / static_cast<double>(every.draws) : 0;
      std::printf("%7ld %-24s %8ld %9.4f %7.4f %6.2f %8.4f %7.4f %10.1f %9.1f %9.2f %8.4f %8ld %8ld\n", size,
                  report.name.c_str(), last.records, reportTime, bench::Spread(reportTimes),
                  walkTime > 0 ? reportTime / walkTime : 0, walkTime, bench::Spread(walkTimes), perRecord, perRedraw,
                  static_cast<double>(last.printedBytes) / 1e6, bench::Median(bytesTimes), peak, walkPeak);
      std::fflush(stdout);
    }
    std::filesystem::remove_all(pattern);
  }
  return 0;
}
