// The power cut before each recorded disk call of each kind of change (unflushed writes lost, or
// torn sector by sector): after the next start the data files pass the check, the record files
// are exactly as before the change or as after it, and a change whose notice showed before the cut
// is there.
#include <gtest/gtest.h>

#include "tests/invoicing/change_kinds.h"
#include "tests/invoicing/kv_fixture.h"
#include "tests/support/power_cut_platform.h"

namespace {

using testing_support::CutMode;
using testing_support::PowerCutPlatform;

// Notes whether the confirming notice showed while the power was still on.
class WatchedPowerCut : public PowerCutPlatform {
 public:
  using PowerCutPlatform::PowerCutPlatform;
  std::string confirm;
  bool confirmedBeforeCut = false;
  std::optional<platform::KeyPress> WaitKey(int maxTicks) override {
    if (!confirm.empty() && !Cut() && ScreenText().find(confirm) != std::string::npos) confirmedBeforeCut = true;
    return PowerCutPlatform::WaitKey(maxTicks);
  }
};

using CutSession = kv_testing::KvSession<WatchedPowerCut>;

// The data files made ready and taken as durable, with nothing recorded yet.
void Prepare(CutSession& session) {
  session.Kv("{F10}");
  session.host.StartRecording();
}

TEST(ChangePowerCut, EveryKindOfChangeIsWholeOrAbsentAfterACutAtAnyCall) {
  for (const kv_testing::ChangeKind& kind : kv_testing::kChangeKinds) {
    CutSession whole;
    Prepare(whole);
    const kv_testing::RecordFiles before = kv_testing::FilesOf(whole.dir);
    whole.Kv(kind.keys);
    const int calls = whole.host.calls;
    ASSERT_EQ(whole.SettledProblems(), "") << kind.name;
    const kv_testing::RecordFiles after = kv_testing::FilesOf(whole.dir);
    ASSERT_NE(before, after) << kind.name;

    for (const CutMode mode : testing_support::kCutModes) {
      for (int cut = 1; cut <= calls + 1; ++cut) {
        CutSession session;
        Prepare(session);
        session.host.CutBefore(cut, mode);
        session.host.confirm = kind.confirm;
        session.Kv(kind.keys);
        const std::string where = std::string(kind.name) + ", cut before call " + std::to_string(cut) + " of " +
                                  std::to_string(calls) + (mode == CutMode::kTornSectors ? ", torn" : "") + " (" +
                                  session.host.CutCall() + ")";
        const bool confirmed = session.host.confirmedBeforeCut;
        session.host.PowerOn();
        session.host.cutAt = 0;
        ASSERT_EQ(session.SettledProblems(), "") << where;
        kv_testing::ExpectWholeOrAbsent(kv_testing::FilesOf(session.dir), before, after, confirmed, where);
      }
    }
  }
}

}  // namespace
