// The box a report shows when its walk meets a damaged index: it names the file and the tool, beeps,
// waits for a key and gives back the screen it covered.
#include <gtest/gtest.h>

#include "common/console.h"
#include "common/dialogue.h"
#include "reports/control/damaged_index.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;
using testing_support::Shows;

TEST(DamagedIndexBox, NamesTheIndexAndTheCheckThenRestoresTheScreen) {
  for (const char* index : {"ACCREC.NDX", "CUSTNAME.NDX"}) {
    Session session;
    session.host.Type("{Snap}x");
    std::string before;
    session.Run([&] {
      common::SetColors(14, 1);
      common::ClearScreen();
      for (int row = 1; row <= 25; ++row) common::ShowPrompt("REPORT LINE " + std::to_string(row), row, 0, 30, false);
      before = session.host.ScreenText();
      control::ShowDamagedIndex(index);
    });
    ASSERT_EQ(session.host.snapshots.size(), 1u) << index;
    const std::string& box = session.host.snapshots[0];
    EXPECT_TRUE(Shows(session.host.snapshots[0], std::string(" THE INDEX FILE ") + index + " IS DAMAGED ")) << box;
    EXPECT_TRUE(Shows(box, " RUN  kvdata check  IN THE DATA DIRECTORY - PRESS ANY KEY ")) << box;
    EXPECT_FALSE(session.host.sounds.empty()) << index << ": the box beeps";
    EXPECT_EQ(session.host.ScreenText(), before) << index << ": what the box covered is back";
  }
}

}  // namespace
