// The suite's own date and time: set by the user, handed from program to program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/console.h"
#include "platform/batch_platform.h"
#include "platform/suite_clock.h"
#include "tests/support/session.h"

namespace {

TEST(SuiteClock, SetMovesTheClockAndHandsTheOffsetOn) {
  ::unsetenv(platform::kClockOffsetVariable);
  platform::SuiteClock clock;
  // The hour is checked but not the minute or second, because the clock runs on from the time it
  // was set to.
  EXPECT_EQ(clock.Set(platform::DateTime{1996, 3, 15, 10, 30, 0, 0}), 0);
  platform::DateTime now = clock.Now();
  EXPECT_EQ(now.year, 1996);
  EXPECT_EQ(now.month, 3);
  EXPECT_EQ(now.day, 15);
  EXPECT_EQ(now.hour, 10);
  ASSERT_NE(std::getenv(platform::kClockOffsetVariable), nullptr);
  // Made after `Set` and never set itself, so an equal offset can only have come through the
  // environment variable.
  platform::SuiteClock next;  // the next program of the suite
  EXPECT_EQ(next.offsetSeconds(), clock.offsetSeconds());
  ::unsetenv(platform::kClockOffsetVariable);
}

TEST(SuiteClock, ImpossibleDatesAndTimesAreRefused) {
  platform::SuiteClock clock;
  const platform::DateTime kBad[] = {{1996, 4, 31, 0, 0, 0, 0}, {1997, 2, 29, 0, 0, 0, 0},
                                     {1996, 13, 1, 0, 0, 0, 0}, {1996, 1, 1, 24, 0, 0, 0},
                                     {1996, 1, 1, 9, 60, 0, 0}};
  for (const auto& when : kBad) EXPECT_EQ(clock.Set(when), 13) << when.month << "/" << when.day << " " << when.hour;
  // Refused dates, such as 31 April or 29 February 1997, must leave the offset as it was.
  EXPECT_EQ(clock.offsetSeconds(), 0);
}

TEST(SuiteClock, ProgramsSetTheDateWithTheCenturyRule) {
  testing_support::Session session({1996, 3, 15, 9, 5, 0, 0});
  int result = -1;
  platform::DateTime now;
  session.Run([&] {
    // Month, day and year come first, then the time. Year 0 must become 2000: 1900 had no 29
    // February, so that reading would make the date impossible.
    result = common::SetSystemDateTime(2, 29, 0, 9, 30, 0);
    now = common::Now();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(now.year, 2000);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.minute, 30);
}

}  // namespace
