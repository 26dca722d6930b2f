// Selection 16: the date and clock formats and the suite's date and time.
#include <gtest/gtest.h>

#include "common/handoff.h"
#include "common/program_state.h"
#include "reports/report_main.h"
#include "store/directory/data_setup.h"
#include "tests/reconfigure/reconfigure_fixture.h"
#include "tools/screens/screen_file.h"

namespace {

using reconfigure_test::ErrorBeeps;
using reconfigure_test::Row;
using reconfigure_test::RunReconfigure;
using reconfigure_test::Saved;
using reconfigure_test::Session;
using reconfigure_test::Shows;

namespace setting = common::setting;

// Empties the date field (whose text starts as today's date, 03/15/96 in the session).
const std::string kNewDate = "{Home}{CtrlEnd}";

// The parts of a date and time down to the second, as a plain aggregate so that a table row can
// give them in braces.
struct Clock {
  int year, month, day, hour, minute, second;
};

Clock ClockOf(platform::TestPlatform& host) {
  platform::DateTime now = host.Now();
  return {now.year, now.month, now.day, now.hour, now.minute, now.second};
}

// Each row answers the questions in turn: date format, clock format, date, time. Its keys must
// also leave the selection by themselves, because the snapshot taken after them has to show the
// main menu.
TEST(SetTimeAndDate, EntriesThatSetTheClockAndEntriesThatAreRefused) {
  struct Case {
    const char* name;
    std::string keys;  // after "16{Enter}"
    const char* dateFormat;
    const char* clockFormat;
    Clock clock;  // the suite's clock afterwards (the session starts at 1996-03-15 09:05:00)
    int beeps;
  };
  // Refused or abandoned entries must leave the clock exactly here, to the second.
  const Clock unchanged{1996, 3, 15, 9, 5, 0};
  // The first digit picks the date format (1 MM/DD/YY, 2 DD/MM/YY, 3 YY/MM/DD) and the second the
  // clock (1 for 12 hours, 2 for 24). A sixth digit completes the date without Enter. kNewDate
  // also empties the time field, so it comes before a time as well. The same digits depend on the
  // format: "010203" under YY/MM/DD is 3 February 2001. Years 00 and 01 mean 2000 and 2001, while
  // 96 and 99 belong to the 1900s.
  const Case kCases[] = {
      {"US date, 24-hour time", "11" + kNewDate + "123196" + kNewDate + "235959{Enter}", "MM/DD/YY", "12",
       {1996, 12, 31, 23, 59, 59}, 0},
      {"Enter chooses MM/DD/YY and the 24-hour clock", "{Enter}{Enter}" + kNewDate + "070499" + kNewDate + "0930{Enter}",
       "MM/DD/YY", "24", {1999, 7, 4, 9, 30, 0}, 0},
      {"29/02/00 is a leap day", "22" + kNewDate + "290200" + kNewDate + "081500{Enter}", "DD/MM/YY", "24",
       {2000, 2, 29, 8, 15, 0}, 0},
      {"29/02/01 is refused, then Esc", "22" + kNewDate + "290201{Enter}{Esc}", "DD/MM/YY", "24", unchanged, 1},
      {"YY/MM/DD", "31" + kNewDate + "010203" + kNewDate + "1200{Enter}", "YY/MM/DD", "12", {2001, 2, 3, 12, 0, 0}, 0},
      {"the date as it stands", "12{Enter}" + kNewDate + "1000{Enter}", "MM/DD/YY", "24", {1996, 3, 15, 10, 0, 0}, 0},
      {"930 is too short", "12{Enter}" + kNewDate + "930{Enter}{Esc}", "MM/DD/YY", "24", unchanged, 1},
      {"hours, minutes and seconds out of range", "12{Enter}" + kNewDate + "2400{Enter}" + kNewDate + "1260{Enter}" +
                                                      kNewDate + "12:30:60{Enter}{Esc}",
       "MM/DD/YY", "24", unchanged, 3},
      {"Esc at the date keeps the formats", "32{Esc}", "YY/MM/DD", "24", unchanged, 0},
      {"Up at the date format beeps", "{Up}2{Esc}", "DD/MM/YY", "12", unchanged, 1},
      {"Up at the clock goes back to the date format", "1{Up}31{Esc}", "YY/MM/DD", "12", unchanged, 0},
      {"Up at the date goes back to the clock", "12{Up}1{Esc}", "MM/DD/YY", "12", unchanged, 0},
      {"Up at the time goes back to the date", "12{Enter}{Up}" + kNewDate + "010100" + kNewDate + "0000{Enter}",
       "MM/DD/YY", "24", {2000, 1, 1, 0, 0, 0}, 0},
      {"F1 at the time leaves", "12{Enter}{F1}", "MM/DD/YY", "24", unchanged, 0},
      {"other keys are refused", "x4{F5}2{Esc}", "DD/MM/YY", "12", unchanged, 3},
  };
  for (const Case& c : kCases) {
    Session session;
    // The snapshot records the menu before F10 ends the program; the saved formats are read from
    // the directory after that.
    RunReconfigure(session, "16{Enter}" + c.keys + "{Snap}{F10}");
    auto& host = session.host;
    ASSERT_EQ(host.snapshots.size(), 1u) << c.name;
    EXPECT_TRUE(Shows(host.snapshots[0], "Enter The 'NUMBER' Of Your Selection: --")) << c.name << "\n" << host.snapshots[0];
    Clock clock = ClockOf(host);
    // Clock has no comparison of its own, and vectors let a failure print the six numbers of both
    // sides.
    EXPECT_EQ(std::vector<int>({clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second}),
              std::vector<int>({c.clock.year, c.clock.month, c.clock.day, c.clock.hour, c.clock.minute, c.clock.second}))
        << c.name;
    EXPECT_EQ(Saved(session.dir, setting::DateFormat), c.dateFormat) << c.name;
    EXPECT_EQ(Saved(session.dir, setting::ClockFormat), c.clockFormat) << c.name;
    // One beep is expected for each refused key or entry: 2400, 1260 and 12:30:60 make three, as
    // do x, 4 and {F5} at the date format.
    EXPECT_EQ(ErrorBeeps(host), c.beeps) << c.name;
  }
}

TEST(SetTimeAndDate, TheScreenAndTheRefusedDateBox) {
  Session session;
  // In the second snapshot Enter has chosen the 24-hour clock, which the screen shows as the digit
  // 2. The third is taken with the refusal box still up, straight after the sixth digit of
  // 31/04/96.
  RunReconfigure(session, "16{Enter}{Snap}2{Enter}{Snap}" + kNewDate + "310496{Snap}");
  const auto& snaps = session.host.snapshots;
  ASSERT_EQ(snaps.size(), 3u);
  EXPECT_TRUE(Shows(Row(snaps[0], 6), "(Must Match Your System 'COUNTRY' Setting)"));
  EXPECT_TRUE(Shows(Row(snaps[0], 7), "1> MM/DD/YY   2> DD/MM/YY    3> YY/MM/DD"));
  EXPECT_TRUE(Shows(Row(snaps[0], 8), "Enter A NUMBER For Your Date Format: "));
  EXPECT_TRUE(Shows(Row(snaps[0], 15), "[Esc=Exit]"));
  EXPECT_TRUE(Shows(Row(snaps[1], 8), "Enter A NUMBER For Your Date Format: 2"));
  EXPECT_TRUE(Shows(Row(snaps[1], 11), "Enter A NUMBER For Your Clock Format: 2"));
  EXPECT_TRUE(Shows(Row(snaps[1], 13), "Enter Today's Date: 15/03/96")) << "today in the chosen format";
  EXPECT_TRUE(Shows(Row(snaps[2], 7), " INVALID DATE: ")) << "31 April does not exist\n" << snaps[2];
}

TEST(SetTimeAndDate, F10AtAQuestionSavesAndStartsTheMainProgram) {
  // F10 is pressed at the date format, at the clock format and, after Enter accepts the date, at
  // the time. Each must still write a full KV.CNF of 64 lines.
  for (const char* keys : {"{F10}", "2{F10}", "22{Enter}{F10}"}) {
    Session session;
    RunReconfigure(session, std::string("16{Enter}") + keys);
    EXPECT_EQ(session.host.startedProgram, "KV.EXE") << keys;
    EXPECT_EQ(reconfigure_test::FileLines(session.dir, "KV.CNF").size(), 64u) << keys;
  }
}

TEST(SetTimeAndDate, TheReportsProgramShowsTheDateSet) {
  // Both programs run on the same host and directory, so the reports program sees the clock that
  // the first run has set.
  Session session;
  session.dir.Write("SCREENS.OVL", [] {
    auto bytes = screens::ScreenFileBytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }());
  ASSERT_TRUE(store::PrepareDataFiles().done);
  // Under DD/MM/YY "040799" is 4 July 1999. In the other order the report screen would read
  // 07/04/99, so the check below covers both the date and its format.
  RunReconfigure(session, "16{Enter}22" + kNewDate + "040799" + kNewDate + "1000{Enter}{F10}");
  ASSERT_EQ(session.host.startedProgram, "KV.EXE");

  // The main program hands on to the reports program's main menu.
  ASSERT_EQ(common::WriteHandOff({"MENU", "24", "DD/MM/YY"}), 0);
  // The first run left KV.EXE here; it is cleared so that the second run starts without it.
  session.host.startedProgram.clear();
  session.host.Type("{Snap}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(Row(session.host.snapshots[0], 6), " 04/07/99 ")) << session.host.snapshots[0];
}

}  // namespace
