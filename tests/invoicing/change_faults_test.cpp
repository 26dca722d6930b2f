// Every write of each kind of change fails in turn (a short write, an error; the writes after it
// whole again or none at all): after the next start the data files pass the check, the record
// files are exactly as before the change or as after it, and a change the notice confirmed is
// there.
#include <gtest/gtest.h>

#include "tests/invoicing/change_kinds.h"
#include "tests/invoicing/kv_fixture.h"
#include "tests/support/failing_writes.h"

namespace {

using testing_support::FailingWritePlatform;
using testing_support::LaterWrites;

using FaultySession = kv_testing::KvSession<FailingWritePlatform>;

// A session whose data files have been made ready by a first start, with the write count at 0.
void Prepare(FaultySession& session) {
  session.Kv("{F10}");
  session.host.writes = 0;
  session.host.flushes.calls = 0;
}

TEST(ChangeFaults, EveryWriteOfEveryKindOfChangeFails) {
  for (const kv_testing::ChangeKind& kind : kv_testing::kChangeKinds) {
    // The change made whole: its writes, to its leaving, and the record files before and after.
    FaultySession whole;
    Prepare(whole);
    const kv_testing::RecordFiles before = kv_testing::FilesOf(whole.dir);
    whole.Kv(kind.keys);
    ASSERT_TRUE(testing_support::Shows(whole.LastSnap(), kind.confirm)) << kind.name << "\n" << whole.LastSnap();
    const int writes = whole.host.writes;
    const int flushes = whole.host.flushes.calls;
    ASSERT_EQ(whole.SettledProblems(), "") << kind.name;
    const kv_testing::RecordFiles after = kv_testing::FilesOf(whole.dir);
    ASSERT_NE(after, before) << kind.name;

    struct Mode {
      LaterWrites later;
      int error;
    };
    int refused = 0, errorScreens = 0;
    // A failing flush (the disk gives an error when told to make the writes last) is a mode too.
    for (const Mode mode : {Mode{LaterWrites::kWhole, platform::kOk}, Mode{LaterWrites::kNothing, platform::kOk},
                            Mode{LaterWrites::kWhole, platform::kAccessDenied}, Mode{LaterWrites::kHalf, -1}}) {
      const bool flushFails = mode.error == -1;
      for (int failing = 1; failing <= (flushFails ? flushes : writes); ++failing) {
        FaultySession session;
        Prepare(session);
        if (flushFails) {
          session.host.flushes.failAt = failing;
        } else {
          session.host.failWrite = failing;
          session.host.laterWrites = mode.later;
          session.host.writeError = mode.error;
        }
        session.Kv(kind.keys);
        const bool confirmed = testing_support::Shows(session.LastSnap(), kind.confirm);
        // A failure before the first data write is a box, one after it the read/write error screen.
        refused += testing_support::Shows(session.LastSnap(), "NOTHING WAS SAVED");
        errorScreens += testing_support::Shows(session.LastSnap(), "1:ReStart   2:ReBoot   3:ConvertBackUps   4:Exit:");
        session.host.failWrite = 0;
        session.host.flushes.failAt = 0;
        const std::string where = std::string(kind.name) + (flushFails ? ", flush " : ", write ") +
                                  std::to_string(failing) + " of " + std::to_string(flushFails ? flushes : writes) +
                                  (mode.later == LaterWrites::kNothing ? ", disk full" : "") +
                                  (mode.error > 0 ? ", write fault" : "");
        ASSERT_EQ(session.SettledProblems(), "") << where;
        kv_testing::ExpectWholeOrAbsent(kv_testing::FilesOf(session.dir), before, after, confirmed, where);
      }
    }
    EXPECT_GT(refused, 0) << kind.name;
    EXPECT_GT(errorScreens, 0) << kind.name;
  }
}

}  // namespace
