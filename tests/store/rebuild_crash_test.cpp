// The kvdata program, killed (SIGKILL) at random moments while it rebuilds the indexes of a demo
// data directory (from their sorted keys), imports a demo company into an empty one, or fills an
// empty one with the demo data. After each kill the data files are
// opened as the reports program opens them at its start, and kvdata check finds no problem and no
// leftover: the record files are the old ones or (for an import) every new record, never a part,
// and every index is whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "platform/batch_platform.h"
#include "store/directory/leftovers.h"
#include "store/directory/reindex.h"
#include "store/records/record_files.h"
#include "tests/store/kvdata_fixture.h"
#include "tests/support/kill_loop.h"
#include "tests/support/temp_dir.h"

namespace {

#ifdef KVDATA_PROGRAM

namespace fs = std::filesystem;
using store_testing::Kvdata;
using Clock = std::chrono::steady_clock;

void CopyDirectory(const std::string& from, const std::string& to) {
  fs::remove_all(to);
  fs::copy(from, to);
}

// Runs the kvdata program with the arguments; kills it after delay unless it has ended. True when
// it was killed.
bool RunAndKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
  testing_support::KilledChild child([&](int report) {
    ::close(report);
    std::vector<std::string> argv{"kvdata"};
    argv.insert(argv.end(), args.begin(), args.end());
    testing_support::ExecQuietly(KVDATA_PROGRAM, argv);
  });
  EXPECT_TRUE(child.Started());
  if (!child.Started()) return false;
  const int status = child.KillAfter(delay);
  if (!WIFSIGNALED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "kvdata ended by itself with an error";
  }
  return WIFSIGNALED(status);
}

// How long an uncut run takes.
std::chrono::microseconds TimeOf(const std::vector<std::string>& args) {
  auto start = Clock::now();
  EXPECT_FALSE(RunAndKill(args, std::chrono::seconds(30)));
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

// The reports program's start on the directory: the leftovers put right, a missing index built
// again, the record files and the five indexes opened.
void OpenAsTheReportsProgramDoes(const std::string& directory) {
  platform::BatchPlatform batch(directory);
  platform::ProgramScope scope(batch);
  store::LeftoverResult settled = store::SettleLeftovers();
  EXPECT_EQ(settled.failure, "");
  std::vector<std::string> missing = store::MissingIndexFiles();
  if (!missing.empty()) {
    EXPECT_TRUE(store::RebuildIndexFiles(missing).done);
  }
  EXPECT_TRUE(store::OpenCustomerFiles());
  EXPECT_TRUE(store::OpenInvoiceFiles());
  store::CloseDataFiles();
}

std::string Names(const std::string& directory) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(directory)) names += entry.path().filename().string() + " ";
  return names;
}

struct Rounds {
  int kills = 0;
  int damaged = 0;
};

// One round: a fresh copy of the start directory, kvdata killed after delay, the reports
// program's open, the check; the record files must be one of the allowed sets.
void Round(const std::string& start, const std::string& work, const std::vector<std::string>& args,
           std::chrono::microseconds delay, const std::vector<std::pair<std::string, std::string>>& allowed,
           Rounds& rounds) {
  CopyDirectory(start, work);
  if (RunAndKill(args, delay)) ++rounds.kills;
  OpenAsTheReportsProgramDoes(work);
  store_testing::ToolRun check = Kvdata({"check", work});
  if (check.status != 0 || check.out != "No problems found.\n") {
    ++rounds.damaged;
    ADD_FAILURE() << "after a kill at " << delay.count() << " us: " << check.out.substr(0, 600) << "files: "
                  << Names(work);
  }
  std::pair<std::string, std::string> records{store_testing::HostFile(work + "/CUSTOMER.REC"),
                                              store_testing::HostFile(work + "/INVOICE.REC")};
  EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), records) != allowed.end())
      << "record files of neither the old nor the new data after a kill at " << delay.count() << " us";
}

TEST(RebuildCrash, KilledRebuildsAndImportsLeaveSoundData) {
  testing_support::TempDir dir;
  std::string demo = dir.path() + "/demo", empty = dir.path() + "/empty", full = dir.path() + "/full";
  std::string work = dir.path() + "/work";
  ASSERT_EQ(Kvdata({"demo", demo, "--customers", "120", "--invoices", "900"}).status, 0);
  ASSERT_EQ(Kvdata({"init", empty}).status, 0);
  store_testing::ToolRun customers = Kvdata({"export", demo, "customers"});
  store_testing::ToolRun invoices = Kvdata({"export", demo, "invoices"});
  ASSERT_EQ(customers.status + invoices.status, 0);
  std::string customersCsv = dir.path() + "/customers.csv", invoicesCsv = dir.path() + "/invoices.csv";
  dir.Write("customers.csv", customers.out);
  dir.Write("invoices.csv", invoices.out);
  std::vector<std::string> reindex{"reindex", work};
  std::vector<std::string> import{"import", work, "--customers", customersCsv, "--invoices", invoicesCsv};
  std::vector<std::string> demoArgs{"demo", work, "--customers", "120", "--invoices", "900", "--today", "2026-12-31"};
  std::string demoFull = dir.path() + "/demofull";
  CopyDirectory(empty, demoFull);
  std::vector<std::string> wholeDemo = demoArgs;
  wholeDemo[1] = demoFull;
  ASSERT_EQ(Kvdata(wholeDemo).status, 0);
  // The import's whole result, for the record files a round may end with.
  CopyDirectory(empty, full);
  ASSERT_EQ(Kvdata({"import", full, "--customers", customersCsv, "--invoices", invoicesCsv}).status, 0);
  auto records = [](const std::string& d) {
    return std::pair{store_testing::HostFile(d + "/CUSTOMER.REC"), store_testing::HostFile(d + "/INVOICE.REC")};
  };

  // The shortest of three runs: a run slowed by a busy disk (each forces files and the directory to
  // it) would put most kills after the end.
  auto shortest = [&](const std::string& from, const std::vector<std::string>& args) {
    auto best = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
      CopyDirectory(from, work);
      best = std::min(best, TimeOf(args));
    }
    return best;
  };
  auto reindexTime = shortest(demo, reindex);
  auto importTime = shortest(empty, import);
  auto demoTime = shortest(empty, demoArgs);

  std::mt19937 random(20261231);
  Rounds rounds;
  for (int round = 0; rounds.kills < 90 && round < 180; ++round) {
    int kind = round % 3;
    auto whole = kind == 0 ? reindexTime : kind == 1 ? importTime : demoTime;
    auto delay = std::chrono::microseconds(random() % static_cast<uint64_t>(whole.count()));
    if (kind == 0) {
      Round(demo, work, reindex, delay, {records(demo)}, rounds);
    } else if (kind == 1) {
      Round(empty, work, import, delay, {records(empty), records(full)}, rounds);
    } else {
      Round(empty, work, demoArgs, delay, {records(empty), records(demoFull)}, rounds);
    }
  }
  EXPECT_GE(rounds.kills, 75);
  EXPECT_EQ(rounds.damaged, 0);
  RecordProperty("kills", rounds.kills);
}

#endif  // KVDATA_PROGRAM

}  // namespace
