// The stand-ins for the programs that are not ours: the main menu and the not-installed screens.
#include <gtest/gtest.h>

#include "tests/support/session.h"
#include "tools/standins/kv_menu.h"
#include "tools/standins/not_installed.h"

namespace {

using testing_support::Session;

TEST(KvStandIn, ShowsItsFramedMenu) {
  Session session;
  session.host.Type("{Snap}{F10}");
  session.Run(standins::KvMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  const std::string& screen = session.host.snapshots[0];
  EXPECT_NE(screen.find("╔═══"), std::string::npos);
  EXPECT_NE(screen.find("\"MIRO-PLUS 3.6\""), std::string::npos);
  EXPECT_NE(screen.find("I  Income Breakdown & Receivables"), std::string::npos);
  EXPECT_NE(screen.find("F10 Leave To DOS"), std::string::npos);
  EXPECT_TRUE(session.host.startedProgram.empty());
  EXPECT_FALSE(session.host.scriptRanOut);  // F10 ended it
}

struct StartCase {
  const char* key;
  const char* program;
  const char* handOff;  // expected RUNWHAT.DAT, nullptr for none
};

TEST(KvStandIn, StartsEachProgramWithItsHandOff) {
  const StartCase kCases[] = {
      {"I", "KVREPORT.EXE", "INCOME\r\n12\r\nMM/DD/YY\r\n"},
      {"p", "KVREPORT.EXE", "PRINT\r\n12\r\nMM/DD/YY\r\n"},
      {"B", "KVREPORT.EXE", "REBILL\r\n12\r\nMM/DD/YY\r\n"},
      {"M", "KVREPORT.EXE", "MENU\r\n12\r\nMM/DD/YY\r\n"},
      {"L", "CRATEDOC.EXE", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n"},
      {"R", "CNF-KV36.EXE", nullptr},
  };
  for (const StartCase& c : kCases) {
    Session session;
    session.host.Type(c.key);
    session.Run(standins::KvMain);
    EXPECT_EQ(session.host.startedProgram, c.program) << c.key;
    if (c.handOff == nullptr) {
      EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.key;
    } else {
      EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), c.handOff) << c.key;
    }
  }
}

TEST(KvStandIn, HandsOnTheDateFormatOfTheSettingsFile) {
  Session session;
  std::string settings = "MIRO-PLUS 3.6\r\n";
  for (int line = 2; line <= 62; ++line) settings += "x\r\n";
  settings += "DD/MM/YY\r\n24\r\n";
  session.dir.Write("KV.CNF", settings);
  session.host.Type("I");
  session.Run(standins::KvMain);
  EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), "INCOME\r\n24\r\nDD/MM/YY\r\n");
}

TEST(KvStandIn, MissingProgramIsReportedAndTheMenuStays) {
  Session session;
  session.host.options().programs = {"kv"};
  session.host.Type("I{Snap}{Enter}{F10}");
  session.Run(standins::KvMain);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("MISSING FILE: 'KVREPORT.EXE' DOES NOT EXIST!"), std::string::npos);
  EXPECT_TRUE(session.host.startedProgram.empty());
  EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT"));
}

TEST(KvStandIn, F1ShowsHelpThatAnyKeyCloses) {
  Session session;
  session.host.Type("{Snap}{F1}{Snap}x{Snap}{F10}");
  session.Run(standins::KvMain);
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  EXPECT_EQ(session.host.snapshots[0].find("Hit Any Key"), std::string::npos);
  EXPECT_NE(session.host.snapshots[1].find("Hit Any Key To Continue..."), std::string::npos);
  EXPECT_EQ(session.host.snapshots[2], session.host.snapshots[0]);
}

TEST(NotInstalledStandIn, AnyKeyStartsTheMainProgram) {
  Session session;
  session.host.Type("{Snap}x");
  session.Run([] { standins::NotInstalledMain("STOCKBIN.EXE", "Inventory & Stock Bins"); });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("This program is not part of this installation."), std::string::npos);
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
}

}  // namespace
