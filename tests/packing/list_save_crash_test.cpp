// Power cuts and kills during the packing-list save (the QUIT question answered Y): a list with
// lines saved over its file, and a list cleared, which the save deletes. A cut before every
// recorded disk call, unflushed writes lost and, in a second mode, unflushed sectors kept or lost at
// random; and the program as a real process killed at random moments. Then the program starts
// again on what is left. The list file is as it was or as it was saved, never a mixture; once the
// main program was started (the user was told the list is saved) it is the saved one; and the next
// start leaves no temporary file beside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "packing/cratedoc.h"
#include "tests/packing/typed_keys.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"

namespace {

using testing_support::CutMode;
using testing_support::PowerCutPlatform;

// The power-cut disk that notes whether the main program was started before the cut.
class CutDisk : public PowerCutPlatform {
 public:
  using PowerCutPlatform::PowerCutPlatform;
  bool startedBeforeCut = false;
  [[noreturn]] void StartProgram(std::string_view name) override {
    if (!Cut()) startedBeforeCut = true;
    PowerCutPlatform::StartProgram(name);
  }
};

using CutSession = testing_support::BasicSession<CutDisk>;

std::string LineBytes(const std::string& desc) {
  std::string bytes(4, '\0');
  bytes += desc + std::string(36 - desc.size(), ' ');
  return bytes + std::string(8, '\0');
}

// MAY.CTN of 30 lines: three sectors of the disk, so that the torn mode has sectors to tear.
std::string OldList() {
  std::string list;
  for (int line = 1; line <= 30; ++line) list += LineBytes("OLD LINE " + std::to_string(line));
  return list;
}

void Start(CutSession& session, const std::string& keys) {
  session.dir.Write("RUNWHAT.DAT", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n");
  session.host.Type(packing_tests::Typed(keys));
  session.Run(packing::CrateDocMain);
}

struct Save {
  const char* name;
  const char* keys;  // from the menu of MAY.CTN, up to the quit
};

// One run with the cut before call cut (0: none); returns its recorded calls. saved: the list file
// as an uncut run leaves it ("" for none), set by the run without a cut.
int CutOnce(const Save& save, int cut, CutMode mode, std::string& saved) {
  CutSession session;
  session.dir.Write("MAY.CTN", OldList());
  session.host.TakeDiskAsDurable();
  session.host.calls = 0;
  session.host.log.clear();
  session.host.mode = mode;
  session.host.seed = static_cast<uint32_t>(cut);
  session.host.cutAt = cut;
  Start(session, std::string("MAY{Enter}") + save.keys + "QY");
  const int calls = session.host.calls;
  const bool told = session.host.startedBeforeCut;
  const std::string at =
      cut >= 1 && cut <= calls ? session.host.log[static_cast<size_t>(cut) - 1] : std::string("after the end");
  session.host.PowerOn();
  session.host.cutAt = 0;
  SCOPED_TRACE(std::string(save.name) + ", cut before call " + std::to_string(cut) + " of " + std::to_string(calls) +
               " (" + at + ")" + (mode == CutMode::kTornSectors ? ", torn" : ""));
  const auto list = [&] { return session.dir.Exists("MAY.CTN") ? session.dir.Read("MAY.CTN") : std::string(); };
  if (cut == 0) {
    EXPECT_TRUE(told);
    saved = list();
    EXPECT_NE(saved, OldList()) << "the save changes the list";
  }
  // The next start, left at the file-name screen.
  session.host.startedBeforeCut = false;
  Start(session, "{Esc}");
  const std::string left = list();
  EXPECT_TRUE(left == OldList() || left == saved) << "the old list or the saved one, whole";
  if (told) {
    EXPECT_EQ(left, saved) << "the main program was started: the list was saved";
  }
  EXPECT_FALSE(session.dir.Exists("MAY.$$$")) << "the start removes what a stopped save left";
  return calls;
}

class PowerCutPackingList : public ::testing::TestWithParam<Save> {};

TEST_P(PowerCutPackingList, TheListIsOldOrSavedAndSavedOnceTheUserIsTold) {
  const Save& save = GetParam();
  int cuts = 0;
  int calls = 0;
  for (CutMode mode : {CutMode::kUnflushedLost, CutMode::kTornSectors}) {
    std::string saved;
    calls = CutOnce(save, 0, mode, saved);
    for (int cut = 1; cut <= calls + 1 && !testing::Test::HasFailure(); ++cut, ++cuts) CutOnce(save, cut, mode, saved);
  }
  std::printf("power cuts, packing-list save (%s): %d cut points (%d recorded calls, two modes)\n", save.name, cuts,
              calls);
  testing::Test::RecordProperty("cut points", cuts);
}

const Save kSaves[] = {
    {"Changed", "E{Down}2{Enter}NEW SECOND{Enter}1.00{Enter}{Esc}"},  // line 2 typed over
    {"Cleared", "CY"},                                                  // no used line: the file goes
};

// The program as a real process, killed (SIGKILL) at random moments of the save's run.
class KilledPackingList : public ::testing::TestWithParam<Save> {};

TEST_P(KilledPackingList, TheListIsOldOrSavedAndTheNextStartRemovesWhatWasLeft) {
  const Save& save = GetParam();
  const std::string keys = std::string("MAY{Enter}") + save.keys + "QY";
  std::string saved;
  std::chrono::steady_clock::duration whole{};
  {
    CutSession session;
    session.dir.Write("MAY.CTN", OldList());
    const auto start = std::chrono::steady_clock::now();
    Start(session, keys);
    whole = std::chrono::steady_clock::now() - start;
    saved = session.dir.Exists("MAY.CTN") ? session.dir.Read("MAY.CTN") : std::string();
  }
  std::mt19937 random(20270104);
  // The child starts later than the run measured here: the delays reach to twice its length.
  const auto longest = 2 * std::chrono::duration_cast<std::chrono::microseconds>(whole).count() + 1;
  for (int run = 0; run < 12; ++run) {
    const auto delay = std::chrono::microseconds(static_cast<long>(random() % static_cast<unsigned long>(longest)));
    SCOPED_TRACE(std::string(save.name) + ", killed after " + std::to_string(delay.count()) + " us");
    CutSession session;
    session.dir.Write("MAY.CTN", OldList());
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Start(session, keys);
      std::_Exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    Start(session, "{Esc}");
    const std::string left = session.dir.Exists("MAY.CTN") ? session.dir.Read("MAY.CTN") : std::string();
    EXPECT_TRUE(left == OldList() || left == saved) << "the old list or the saved one, whole";
    EXPECT_FALSE(session.dir.Exists("MAY.$$$")) << "the start removes what a stopped save left";
  }
}

INSTANTIATE_TEST_SUITE_P(EachSave, KilledPackingList, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<Save>& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(EachSave, PowerCutPackingList, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<Save>& param) { return std::string(param.param.name); });

}  // namespace
