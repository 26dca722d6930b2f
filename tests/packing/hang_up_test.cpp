// The packing-list program asked to end from outside (its terminal closed) at any key wait: the list
// file stays as it was last saved, whatever was changed in memory since (no one answers the save
// question), nothing is left beside it, no program is started, and what was printed is handed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "packing/cratedoc.h"
#include "tests/packing/typed_keys.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

std::string LineBytes(const std::string& desc) {
  std::string bytes(4, '\0');
  bytes += desc + std::string(36 - desc.size(), ' ');
  return bytes + std::string(8, '\0');
}

std::vector<std::string> FileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  return names;
}

TEST(HangUp, TheListFileStaysAsLastSaved) {
  struct Case {
    const char* name;
    const char* keys;  // after MAY.CTN is chosen, up to the key wait at which the terminal closes
    bool printed;
  };
  const Case kCases[] = {
      {"in the editor, a line typed", "E3{Enter}WIDGET{Enter}12.34{Enter}", false},
      {"in the editor, a line deleted", "E{Alt+D}Y", false},
      {"at the menu after CLEAR (a save would delete the file)", "CY", false},
      {"at the menu after SORT", "SY", false},
      {"at the QUIT question", "E{Down}{Enter}CHANGED{Esc}Q", false},
      {"at the LOAD question", "L", false},
      {"while the list prints", "P{Enter}{Enter}{Enter}", true},
  };
  const std::string list = LineBytes("SECOND") + LineBytes("FIRST");
  for (const Case& c : kCases) {
    Session session;
    session.dir.Write("MAY.CTN", list);
    session.dir.Write("RUNWHAT.DAT", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n");
    session.host.Type(packing_tests::Typed(std::string("MAY{Enter}") + c.keys) + "{HangUp}");
    session.Run(packing::CrateDocMain);
    const auto& host = session.host;
    EXPECT_FALSE(host.scriptRanOut) << c.name;
    EXPECT_EQ(host.endStatus, 128 + 1) << c.name;
    EXPECT_EQ(host.startedProgram, "") << c.name << ": no program is started";
    EXPECT_EQ(session.dir.Read("MAY.CTN"), list) << c.name;
    EXPECT_EQ(FileNames(session.dir.path()), std::vector<std::string>{"MAY.CTN"}) << c.name << ": no MAY.$$$";
    if (c.printed) {
      ASSERT_EQ(host.printJobs.size(), 1u) << c.name;
      EXPECT_NE(host.printJobs[0].find("SECOND"), std::string::npos) << c.name << ": what was printed is handed on";
    } else {
      EXPECT_TRUE(host.printJobs.empty()) << c.name;
    }
  }
}

}  // namespace
