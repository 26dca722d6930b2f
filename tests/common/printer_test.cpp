// Printed lines: columns count printable characters only, and lines end only where reports end them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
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

TEST(Printer, ColumnAfterLineEndsAndEscSequences) {
  const struct {
    const char* name;
    std::vector<std::string_view> pieces;
    int column;
  } kCases[] = {
      {"after the last line end", {"AB\r\nCD"}, 2},
      {"codes take no column", {"\x0F\x12" "AB\x0C\x0E"}, 2},
      {"the byte after an Esc is no line end", {"X\x1B\nYZ"}, 3},
      {"an Esc after an Esc is no sequence", {"Q\x1B\x1B\nA"}, 1},
      {"a sequence across two pieces", {"A\x1B", "\nB"}, 2},
      {"a line end after a sequence", {"\x1BP\r\n"}, 0},
      {"a line end first", {"ABC", "\nD"}, 1},
  };
  for (const auto& c : kCases) {
    Session session;
    int column = -1;
    session.Run([&] {
      for (std::string_view piece : c.pieces) common::LPrint(piece);
      column = common::LColumn();
      common::EndPrintJob();
    });
    EXPECT_EQ(column, c.column) << c.name;
  }
}

// A printer that counts the writes it is given.
class CountingPrinter : public platform::TestPlatform {
 public:
  using TestPlatform::TestPlatform;
  int writes = 0;
  bool PrinterWrite(std::string_view bytes) override {
    ++writes;
    return TestPlatform::PrinterWrite(bytes);
  }
};

// The column rule on its own, from column 5: each row a text and the column and Esc state after it.
TEST(Printer, PrintedColumnMovesOverPrintableCharactersOnly) {
  struct Case {
    std::string_view text;
    int column;
    bool afterEsc;
  };
  const Case kCases[] = {
      {"", 5, false},
      {"ABC", 8, false},
      {"\x0F\x0E\x12\x0C", 5, false},
      {"\x1BP", 5, false},
      {"A\x1B", 6, true},
      {"\x1B\r", 5, false},
      {"AB\r\nC", 1, false},
      {"AB\r", 0, false},
      {"\x01", 6, false},
  };
  for (const Case& c : kCases) {
    common::PrintedColumn at{.column = 5};
    at.Advance(c.text);
    EXPECT_EQ(at.column, c.column) << "\"" << c.text << "\"";
    EXPECT_EQ(at.afterEsc, c.afterEsc) << "\"" << c.text << "\"";
  }
}

TEST(Printer, HeldOutputReachesThePrinterWholeAtEachDueCheckWaitAndEnd) {
  testing_support::BasicSession<CountingPrinter> session;
  auto& host = session.host;
  session.host.Type("x");
  session.Run([&] {
    common::HoldPrinterOutput(true);
    common::LPrint("AB");
    common::LTab(6);
    common::LPrintLine("C");
    EXPECT_EQ(host.writes, 0) << "held";
    EXPECT_EQ(common::LColumn(), 0);
    common::PrinterReady(1);
    EXPECT_EQ(host.writes, 0) << "held less than a tick: kept at the printer check";
    host.WaitTicks(1);
    common::PrinterReady(1);
    EXPECT_EQ(host.writes, 1) << "held a tick: sent at the printer check";
    EXPECT_EQ(host.printed, "AB   C\r\n");

    common::LPrint("D");
    common::WaitKeyPress();
    EXPECT_EQ(host.writes, 2) << "sent before a key wait";

    const std::string line(1000, 'x');
    for (int i = 0; i < 17; ++i) common::LPrintLine(line);
    EXPECT_EQ(host.writes, 3) << "sent once 16 KB are held";

    common::LPrint("E");
    common::EndPrintJob();
    EXPECT_EQ(host.writes, 4) << "sent at the end of the job";
    common::LPrint("F");
    common::HoldPrinterOutput(false);
    EXPECT_EQ(host.writes, 5) << "sent when holding stops";
    common::LPrint("G");
    EXPECT_EQ(host.writes, 6) << "not held any more";
  });
  std::string expected = "AB   C\r\nD";
  for (int i = 0; i < 17; ++i) expected += std::string(1000, 'x') + "\r\n";
  EXPECT_EQ(host.printed, expected + "EFG");
  ASSERT_EQ(host.printJobs.size(), 1u);
  EXPECT_EQ(host.printJobs[0], expected + "E");
}

// Held output that the printer does not take: sending it, and the end of the job, say so.
TEST(Printer, HeldOutputThatCannotBeDeliveredIsReported) {
  testing_support::Session session;
  bool sent = true, ended = true, endedEmpty = false;
  session.Run([&] {
    common::HoldPrinterOutput(true);
    common::LPrint("AB");
    session.host.printerReady = false;
    sent = common::SendHeldOutput();
    common::LPrint("C");
    ended = common::EndPrintJob();
    session.host.printerReady = true;
    endedEmpty = common::EndPrintJob();
  });
  EXPECT_FALSE(sent);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(endedEmpty) << "nothing held: nothing lost";
}

// A printer that stops taking output while it says it is ready: held output it refuses is said by
// the send that refused it (where that send has an answer) and, once, by the next printer check,
// however it was sent; after that the printer is ready again and takes what follows.
TEST(Printer, HeldOutputThePrinterRefusesIsToldAtTheNextPrinterCheck) {
  const struct {
    const char* name;
    // Sends "AB" held; the send's answer, none for a send that has none.
    std::function<std::optional<bool>(platform::TestPlatform&)> send;
    bool toldAtTheNextCheck;
  } kCases[] = {
      {"16 KB held", [](auto&) -> std::optional<bool> { return common::LPrint(std::string(16382, 'x')); }, true},
      {"a due printer check",
       [](platform::TestPlatform& host) -> std::optional<bool> {
         host.WaitTicks(1);
         return common::PrinterReady(1);
       },
       false},
      {"a key wait",
       [](auto&) -> std::optional<bool> {
         common::WaitKeyPress();
         return std::nullopt;
       },
       true},
      {"holding stops", [](auto&) -> std::optional<bool> { return common::HoldPrinterOutput(false); }, true},
      {"the job's end", [](auto&) -> std::optional<bool> { return common::EndPrintJob(); }, true},
  };
  for (const auto& c : kCases) {
    Session session;
    session.host.printerRefusesAt = 1;
    session.host.Type("x");
    std::optional<bool> answer;
    bool nextCheck = true, checkAfter = false, ended = false;
    session.Run([&] {
      common::HoldPrinterOutput(true);
      common::LPrint("AB");
      answer = c.send(session.host);
      nextCheck = common::PrinterReady(1);
      checkAfter = common::PrinterReady(1);
      common::HoldPrinterOutput(true);
      common::LPrint("CD");
      ended = common::EndPrintJob();
    });
    EXPECT_NE(answer, std::optional<bool>(true)) << c.name << ": a send with an answer says it was refused";
    EXPECT_EQ(nextCheck, !c.toldAtTheNextCheck) << c.name;
    EXPECT_TRUE(checkAfter) << c.name << ": told once";
    EXPECT_TRUE(ended) << c.name;
    EXPECT_EQ(session.host.printed, "CD") << c.name;
  }
}

}  // namespace
