// Printed lines: columns count printable characters only, and lines end only where reports end them.
#include <gtest/gtest.h>

#include "common/printer.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

TEST(Printer, TabCountsPrintableCharactersOnly) {
  Session session;
  session.Run([] {
    common::LPrint(common::kTenPitch);
    common::LPrint(std::string(1, common::kCancelCondensed));
    common::LPrint("FROM:");
    common::LTab(10);
    common::LPrint("X");
    common::LTab(5);  // already past: nothing, never a new line
    common::LPrintLine("Y");
    common::LTab(3);
    common::LPrint(std::string(1, common::kFormFeed));
    common::EndPrintJob();
  });
  EXPECT_EQ(session.host.printed, "\x1BP\x12" "FROM:    XY\r\n  \x0C");
  ASSERT_EQ(session.host.printJobs.size(), 1u);
  EXPECT_EQ(session.host.printJobs[0], session.host.printed);
}

}  // namespace
