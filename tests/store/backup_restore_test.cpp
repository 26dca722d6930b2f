// Choice 3 of the read/write error screens, CUSTOMER.BAK and INVOICE.BAK put in the places of the
// record files: a copy that fails at any of its writes, or a list that cannot be written, leaves
// both record files as they were; a power cut before any recorded call leaves both old record
// files or both backups once the next program has settled the directory, and the backups when
// the main program was started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/directory/read_write_error_screen.h"
#include "store/directory/settle_directory.h"
#include "tests/support/failing_writes.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"

namespace {

using testing_support::CutMode;

// Large enough that each copy takes several writes.
const std::string kOldCustomers(70000, 'c');
const std::string kOldInvoices(90000, 'i');
const std::string kCustomerBackup(80000, 'C');
const std::string kInvoiceBackup(60000, 'I');

constexpr const char* kHelp[] = {"Selection #3: CUSTOMER.BAK And INVOICE.BAK Are Copied Over Them."};

void NoDataFiles() {}

void ConvertBackups() {
  store::ShowReadWriteErrorScreen("INVOICE(SaveData 2)", 6, {kHelp, NoDataFiles, "KV.EXE"});
}

void WriteFiles(const testing_support::TempDir& dir) {
  dir.Write("CUSTOMER.REC", kOldCustomers);
  dir.Write("INVOICE.REC", kOldInvoices);
  dir.Write("CUSTOMER.BAK", kCustomerBackup);
  dir.Write("INVOICE.BAK", kInvoiceBackup);
}

enum class Pair { kOld, kBackups, kMixed };
Pair PairIn(const testing_support::TempDir& dir) {
  const std::string customers = dir.Read("CUSTOMER.REC");
  const std::string invoices = dir.Read("INVOICE.REC");
  if (customers == kOldCustomers && invoices == kOldInvoices) return Pair::kOld;
  if (customers == kCustomerBackup && invoices == kInvoiceBackup) return Pair::kBackups;
  return Pair::kMixed;
}

std::vector<std::string> LeftBeside(const testing_support::TempDir& dir) {
  std::vector<std::string> left;
  for (const char* name : {"CUSTOMER.NEW", "INVOICE.NEW", "NEWFILES.LST"}) {
    if (dir.Exists(name)) left.push_back(name);
  }
  return left;
}

TEST(ConvertBackups, AFailingWriteLeavesBothRecordFilesAsTheyWere) {
  int writes = 0;
  {
    testing_support::BasicSession<testing_support::FailingWritePlatform> session;
    WriteFiles(session.dir);
    session.host.Type("3");
    session.Run(ConvertBackups);
    ASSERT_EQ(session.host.startedProgram, "KV.EXE");
    ASSERT_EQ(PairIn(session.dir), Pair::kBackups);
    EXPECT_EQ(LeftBeside(session.dir), std::vector<std::string>{});
    writes = session.host.writes;
  }
  ASSERT_GT(writes, 3) << "each copy takes several writes";
  for (testing_support::LaterWrites later : {testing_support::LaterWrites::kWhole, testing_support::LaterWrites::kNothing}) {
    for (int fail = 1; fail <= writes; ++fail) {
      testing_support::BasicSession<testing_support::FailingWritePlatform> session;
      WriteFiles(session.dir);
      session.host.failWrite = fail;
      session.host.laterWrites = later;
      session.host.Type("3{Snap}{Enter}");
      session.Run(ConvertBackups);
      SCOPED_TRACE("write " + std::to_string(fail) + " of " + std::to_string(writes) +
                   (later == testing_support::LaterWrites::kNothing ? ", disk full" : ""));
      EXPECT_EQ(PairIn(session.dir), Pair::kOld);
      EXPECT_TRUE(session.host.startedProgram.empty()) << "the main program is not started";
      EXPECT_EQ(LeftBeside(session.dir), std::vector<std::string>{});
      ASSERT_FALSE(session.host.snapshots.empty());
      EXPECT_TRUE(testing_support::Shows(session.host.snapshots.back(), "- NO DATA FILE WAS CHANGED"))
          << session.host.snapshots.back();
    }
  }
}

// The power-cut disk that notes whether the main program was started (the user told the backups
// are in place) before the cut.
class CutDisk : public testing_support::PowerCutPlatform {
 public:
  using PowerCutPlatform::PowerCutPlatform;
  bool startedBeforeCut = false;
  [[noreturn]] void StartProgram(std::string_view name) override {
    if (!Cut()) startedBeforeCut = true;
    PowerCutPlatform::StartProgram(name);
  }
};

// The next program's start: a replacement that was made is finished, new files no list names go.
std::string Settle(const testing_support::TempDir& dir) {
  platform::TestPlatform next(testing_support::OptionsFor(dir));
  platform::ProgramScope scope(next);
  store::SettleResult settled = store::SettleDataDirectory();
  return settled.leftovers.failure + (settled.save.done() ? "" : settled.save.failure);
}

// One run with the cut before call cut (0: none); returns the recorded calls.
int CutOnce(int cut, CutMode mode) {
  testing_support::BasicSession<CutDisk> session;
  WriteFiles(session.dir);
  session.host.StartRecording();
  session.host.CutBefore(cut, mode);
  session.host.Type("3");
  session.Run(ConvertBackups);
  const int calls = session.host.calls;
  const bool told = session.host.startedBeforeCut;
  SCOPED_TRACE("cut before call " + std::to_string(cut) + " of " + std::to_string(calls) + " (" +
               session.host.CutCall() + ")" + (mode == CutMode::kTornSectors ? ", torn" : ""));
  session.host.PowerOn();
  if (cut == 0) {
    EXPECT_TRUE(told) << "without a cut the main program is started";
  }
  EXPECT_EQ(Settle(session.dir), "");
  const Pair pair = PairIn(session.dir);
  EXPECT_NE(pair, Pair::kMixed) << "both old record files or both backups";
  if (told) {
    EXPECT_EQ(pair, Pair::kBackups) << "the main program was started on the backups";
  }
  EXPECT_EQ(LeftBeside(session.dir), std::vector<std::string>{});
  EXPECT_EQ(session.dir.Read("CUSTOMER.BAK"), kCustomerBackup);
  EXPECT_EQ(session.dir.Read("INVOICE.BAK"), kInvoiceBackup);
  return calls;
}

TEST(ConvertBackups, APowerCutAtAnyCallLeavesTheOldPairOrTheBackups) {
  for (CutMode mode : testing_support::kCutModes) {
    const int calls = CutOnce(0, mode);
    for (int cut = 1; cut <= calls + 1 && !testing::Test::HasFailure(); ++cut) CutOnce(cut, mode);
  }
}

}  // namespace
