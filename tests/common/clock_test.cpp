// The on-screen clock: its forms, and its updates while the program waits for a key.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

// In the 12-hour form hour 0 reads 12am and hour 12 reads 12pm; in the 24-hour form hour 0 stays
// 0. A one-digit hour gets a leading blank, which keeps the width the same as the time runs on.
TEST(Clock, TextForms) {
  const struct {
    bool hour24, seconds;
    int hour, minute, second;
    const char* text;
  } kCases[] = {
      {false, false, 9, 5, 0, " 9:05am"},    {false, false, 12, 30, 0, "12:30pm"},
      {false, false, 0, 15, 0, "12:15am"},   {false, false, 23, 59, 0, "11:59pm"},
      {false, true, 13, 2, 3, " 1:02:03pm"}, {true, false, 0, 7, 0, " 0:07"},
      {true, true, 18, 30, 45, "18:30:45"},
  };
  for (const auto& c : kCases) {
    Session session;
    common::ClockSetup(c.hour24, c.seconds, 9, 6, 58, 112);
    EXPECT_EQ(common::ClockText(c.hour, c.minute, c.second), c.text) << c.text;
  }
}

TEST(Clock, RunsWhileWaitingAndBlanksWhenStopped) {
  // Starting one second before ten makes the wait between the snapshots change the hour and the
  // minutes at once.
  Session session({1996, 3, 15, 9, 59, 59, 0});
  session.host.Type("{Snap}{Wait 40}{Snap}x");
  session.Run([] {
    common::ClockSetup(false, false, 9, 6, 58, 112);
    common::ClockOn(true);
    common::GetKey();
    common::ClockOn(false);
  });
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_NE(session.host.snapshots[0].find(" 9:59am"), std::string::npos);
  EXPECT_NE(session.host.snapshots[1].find("10:00am"), std::string::npos);
  // Stopping the clock writes blanks over its seven cells but leaves them in the clock's colour.
  EXPECT_EQ(session.host.Chars(6, 58, 7), "       ");
  EXPECT_EQ(session.host.Attr(6, 58), 112);
}

TEST(Clock, DefaultPlaceIsTheTopRight) {
  Session session;
  session.Run([] {
    // Row and column 0 select the default place: eight characters from column 72 end at column 79.
    common::ClockSetup(true, true, 0, 0, 0, 15);
    common::ClockOn(true);
  });
  EXPECT_EQ(session.host.Chars(1, 72, 8), " 9:05:00");
}

}  // namespace
