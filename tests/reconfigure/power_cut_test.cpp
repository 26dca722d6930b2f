// Power cuts during the reconfigure program's writers: the restore of the .BAK copies, the erase of
// each record file and the save of KV.CNF on the way out, with a cut before every recorded disk call,
// unflushed writes lost and, in a second mode, unflushed sectors kept or lost at random. The next
// program of the suite then settles the directory; the data files are sound, both record files with
// their indexes (and KV.CNF) are as they were or as the writer makes them, never a mixture, and what
// the user was told is done is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "reconfigure/cnf_kv36.h"
#include "tests/reconfigure/backup_fixture.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"

namespace {

using reconfigure_test::GroupBytes;
using reconfigure_test::kCustomerGroup;
using reconfigure_test::kInvoiceGroup;
using testing_support::CutMode;
using testing_support::PowerCutPlatform;

// The power-cut disk that also notes whether the user was told the writer is done before the cut:
// a text of done on the screen when the program waits for a key, or the start of the next program.
class CutDisk : public PowerCutPlatform {
 public:
  using PowerCutPlatform::PowerCutPlatform;
  std::string doneText;  // empty: done is the start of the next program
  bool toldBeforeCut = false;

  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    if (!doneText.empty() && !Cut() && ScreenText().find(doneText) != std::string::npos) toldBeforeCut = true;
    return PowerCutPlatform::WaitKey(maxTicks);
  }
  [[noreturn]] void StartProgram(std::string_view name) override {
    if (doneText.empty() && !Cut()) toldBeforeCut = true;
    PowerCutPlatform::StartProgram(name);
  }
};

using CutSession = testing_support::BasicSession<CutDisk>;

// A settings file of version 3.3 (61 lines), which the save replaces by the 64 lines of 3.6.
std::string OlderSettingsFile() {
  std::string text = "MIRO-PLUS 3.3\r\n";
  for (int line = 2; line <= 61; ++line) text += "LINE " + std::to_string(line) + "\r\n";
  return text;
}

// What a writer may change: the two record files with their indexes, and KV.CNF.
struct Files {
  std::string customers, invoices, settings;
  friend bool operator==(const Files&, const Files&) = default;
};
Files FilesOf(const testing_support::TempDir& dir) {
  return {GroupBytes(dir, kCustomerGroup), GroupBytes(dir, kInvoiceGroup), dir.Exists("KV.CNF") ? dir.Read("KV.CNF") : ""};
}

struct Writer {
  const char* name;
  const char* keys;      // from the main menu
  const char* doneText;  // what tells the user it is done; empty: the start of the next program
};

// The next program's start: what a writer cut short left is put right (a replacement finished, a
// temporary file removed). Empty when that succeeded, else why not.
std::string Settle(const testing_support::TempDir& dir) {
  platform::TestOptions options;
  options.directory = dir.path();
  platform::TestPlatform next(options);
  platform::ProgramScope scope(next);
  store::SettleResult settled = store::SettleDataDirectory();
  return settled.leftovers.failure + (settled.save.done() ? "" : settled.save.failure);
}

std::vector<std::string> Problems(const testing_support::TempDir& dir) {
  platform::TestOptions options;
  options.directory = dir.path();
  platform::TestPlatform checker(options);
  platform::ProgramScope scope(checker);
  return store::CheckDataFiles().problems;
}

// Files beside the data that only an unfinished writer leaves.
std::vector<std::string> LeftBeside(const testing_support::TempDir& dir) {
  std::vector<std::string> left;
  for (const std::string& name : reconfigure_test::FileNames(dir.path())) {
    if (name.ends_with(".NEW") || name.ends_with(".$$$") || name.ends_with(".LST")) left.push_back(name);
  }
  return left;
}

// One run of the writer with the cut before call cut (0: none); the files before, after an uncut
// run, and as the cut leaves them once the next program has settled them are compared. Returns the
// recorded calls of the run.
int CutOnce(const Writer& writer, int cut, CutMode mode, const Files& before, Files* after) {
  CutSession session;
  reconfigure_test::WriteBackupFixture(session.dir, {});
  session.dir.Write("KV.CNF", OlderSettingsFile());
  session.host.TakeDiskAsDurable();
  session.host.calls = 0;
  session.host.log.clear();
  session.host.mode = mode;
  session.host.seed = static_cast<uint32_t>(cut);
  session.host.cutAt = cut;
  session.host.doneText = writer.doneText;
  session.host.Type(writer.keys);
  common::RunProgram(session.host, reconfigure::ReconfigureMain);
  const int calls = session.host.calls;
  const bool told = session.host.toldBeforeCut;
  const std::string at =
      cut >= 1 && cut <= calls ? session.host.log[static_cast<size_t>(cut) - 1] : std::string("after the end");
  session.host.PowerOn();
  SCOPED_TRACE(std::string(writer.name) + ", cut before call " + std::to_string(cut) + " of " +
               std::to_string(calls) + " (" + at + ")" + (mode == CutMode::kTornSectors ? ", torn" : ""));
  if (cut == 0) {
    EXPECT_TRUE(told) << "without a cut the user is told it is done";
    *after = FilesOf(session.dir);
    EXPECT_NE(*after, before) << "the writer changes the files";
  }
  EXPECT_EQ(Settle(session.dir), "");
  const Files left = FilesOf(session.dir);
  EXPECT_TRUE(left == before || left == *after) << "every file as it was, or every file as the writer makes it";
  if (told) {
    EXPECT_EQ(left, *after) << "the user was told it is done";
  }
  EXPECT_EQ(LeftBeside(session.dir), std::vector<std::string>{});
  EXPECT_EQ(Problems(session.dir), std::vector<std::string>{});
  return calls;
}

void CutEverywhere(const Writer& writer) {
  Files before;
  {
    CutSession session;
    reconfigure_test::WriteBackupFixture(session.dir, {});
    session.dir.Write("KV.CNF", OlderSettingsFile());
    before = FilesOf(session.dir);
  }
  int cuts = 0;
  int calls = 0;
  for (CutMode mode : {CutMode::kUnflushedLost, CutMode::kTornSectors}) {
    Files after;
    calls = CutOnce(writer, 0, mode, before, &after);
    for (int cut = 1; cut <= calls + 1 && !testing::Test::HasFailure(); ++cut, ++cuts) {
      CutOnce(writer, cut, mode, before, &after);
    }
  }
  std::printf("power cuts, %s: %d cut points (%d recorded calls, two modes)\n", writer.name, cuts, calls);
  testing::Test::RecordProperty("cut points", cuts);
}

class PowerCutReconfigure : public ::testing::TestWithParam<Writer> {};

TEST_P(PowerCutReconfigure, WholeOrNotAtAllAndWhatWasToldDoneLasts) { CutEverywhere(GetParam()); }

const Writer kWriters[] = {
    {"RestoreBak", "12{Enter}AYx", "Successful Backup"},
    {"EraseInvoices", "13{Enter}CIYx", " INVOICE.REC HAS BEEN DELETED "},
    {"EraseCustomers", "13{Enter}CCYx", " CUSTOMER.REC HAS BEEN DELETED "},
    // The way out by F10 saves KV.CNF, then starts the main program.
    {"SettingsSave", "{F10}", ""},
};

INSTANTIATE_TEST_SUITE_P(EachWriter, PowerCutReconfigure, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& param) { return std::string(param.param.name); });

}  // namespace
