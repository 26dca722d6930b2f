// What a program puts right before it opens the data files, in order: the leftovers first (a
// replacement that was made is finished), then the save journal, against the files as they are
// after that; by default the journal waits while new data files are not all in place.
#include "store/directory/settle_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_errors.h"
#include "store/billing/save_journal.h"
#include "tests/support/session.h"

namespace {

// A disk on which no file can take another's place, so a replacement cannot be finished.
class RefusingRenames : public platform::TestPlatform {
 public:
  using platform::TestPlatform::TestPlatform;
  bool refuse = false;
  int FileRename(std::string_view from, std::string_view to) override {
    return refuse ? platform::kAccessDenied : TestPlatform::FileRename(from, to);
  }
};

TEST(SettleDataDirectory, TheJournalIsLookedAtAfterTheLeftoversAndOnlyWhenTheyAreSettled) {
  struct Case {
    const char* what;
    bool renamesRefused;
    std::optional<bool> goOn;  // what the caller says between the steps; none: no caller step
    bool journalPlayed;
  };
  const Case kCases[] = {
      {"settled", false, std::nullopt, true},
      {"settled, the caller looks", false, true, true},
      {"settled, the caller stops", false, false, false},
      {"not settled", true, std::nullopt, false},
      {"not settled, the caller goes on", true, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    testing_support::BasicSession<RefusingRenames> session;
    session.host.refuse = c.renamesRefused;
    session.dir.Write("CUSTOMER.REC", "old customers");
    session.dir.Write("CUSTOMER.NEW", "new customers");
    session.dir.Write("NEWFILES.LST", "MIRO-PLUS NEW FILES\r\nCUSTOMER.NEW CUSTOMER.REC\r\nEND 1\r\n");
    session.dir.Write(store::kSaveJournalFile, "a journal cut short while it was written");

    int looks = 0;
    store::AfterLeftovers between;
    if (c.goOn) {
      between = [&](const store::LeftoverResult& leftovers) {
        ++looks;
        EXPECT_EQ(leftovers.failure.empty(), !c.renamesRefused);
        EXPECT_TRUE(session.dir.Exists(store::kSaveJournalFile)) << "the journal waits for the caller's look";
        EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), c.renamesRefused ? "old customers" : "new customers");
        return *c.goOn;
      };
    }
    store::SettleResult settled = store::SettleDataDirectory(between);

    EXPECT_EQ(looks, c.goOn ? 1 : 0);
    EXPECT_EQ(settled.leftovers.failure.empty(), !c.renamesRefused) << settled.leftovers.failure;
    EXPECT_EQ(settled.leftovers.finished,
              c.renamesRefused ? std::vector<std::string>{} : std::vector<std::string>{"CUSTOMER.REC"});
    EXPECT_EQ(settled.save.outcome,
              c.journalPlayed ? store::SaveRecoveryOutcome::kRemoved : store::SaveRecoveryOutcome::kNoJournal);
    EXPECT_EQ(session.dir.Exists(store::kSaveJournalFile), !c.journalPlayed);
  }
}

TEST(SettleDataDirectory, NothingLeftIsNothingToDo) {
  testing_support::Session session;
  session.dir.Write("CUSTOMER.REC", "customers");
  store::SettleResult settled = store::SettleDataDirectory();
  EXPECT_EQ(settled.leftovers.failure, "");
  EXPECT_TRUE(settled.leftovers.finished.empty() && settled.leftovers.removed.empty());
  EXPECT_EQ(settled.save.outcome, store::SaveRecoveryOutcome::kNoJournal);
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), "customers");
}

}  // namespace
