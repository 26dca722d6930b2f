// The stand-ins for the programs that are not ours: the not-installed screens.
#include <gtest/gtest.h>

#include "tests/support/session.h"
#include "tools/standins/not_installed.h"

namespace {

using testing_support::Session;

TEST(NotInstalledStandIn, AnyKeyStartsTheMainProgram) {
  Session session;
  session.host.Type("{Snap}x");
  session.Run([] { standins::NotInstalledMain("STOCKBIN.EXE", "Inventory & Stock Bins"); });
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("This program is not part of this installation."), std::string::npos);
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
}

}  // namespace
