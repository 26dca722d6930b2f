// The printed report heading with its letterhead or stationery start and the customer's address
// block, and the lines of a mailing label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/printer.h"
#include "common/program_state.h"
#include "reports/control/report_state.h"
#include "reports/functions/mailing_label.h"
#include "reports/functions/report_heading.h"
#include "store/records/record_files.h"
#include "tests/reports/income_fixture.h"

namespace {

using testing_support::Session;

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Printed {
  bool abandoned = false;
  int resultKey = 0;
  std::string bytes;
};

// PrintHeading for customer 27 after start-up with the settings changed as given.
Printed Heading(const std::vector<std::pair<int, std::string>>& settings, const std::string& keys = "",
                bool printerReady = true) {
  Session session;
  income_test::WriteFixture(session);
  income_test::WriteSettings(session, settings);
  session.host.printerReady = printerReady;
  session.host.Type(keys);
  Printed printed;
  income_test::RunAfterStartUp(session, [&] {
    store::NumberKey = store::NumberKeyOf(27);
    store::FindCustomerByNumber();
    printed.abandoned = reports::PrintHeading("STATEMENT OF ACCOUNT", "STATEMENT DATE: 03/15/96", "Inv.#:");
    printed.resultKey = common::ResultKey;
    common::EndPrintJob();
  });
  printed.bytes = session.host.printed;
  return printed;
}

const std::vector<std::pair<int, std::string>> kShortHeader = {
    {33, "ACME TOOLS"}, {34, "1 MILL ROAD"}, {35, ""}, {36, ""}, {37, ""}, {38, ""},
    {16, "<"}, {17, ">"}, {15, "="}, {31, "5"},
};

std::string AddressBlock() {
  return Lines({"    JOHN SMITH", "    12 ELM STREET", "    ", "    SPRINGFIELD, IL 62701", "    USA",
                "    \x1BP\x12"});
}

std::string StatementLines() {
  return Lines({"STATEMENT DATE: 03/15/96", std::string(79, '='), "Inv.#:", std::string(79, '=')});
}

TEST(ReportHeading, LetterheadAddressBlockAndTheReportsLines) {
  Printed printed = Heading(kShortHeader);
  EXPECT_FALSE(printed.abandoned);
  const std::string letterhead = Lines({
      std::string(79, '='),
      std::string(39, '<') + std::string(40, '>'),
      std::string(28, ' ') + "STATEMENT OF ACCOUNT",
      "\x12" + std::string(39, '>') + std::string(40, '<'),
      std::string(79, '='),
      "",
      std::string(33, ' ') + "ACME TOOLS",   // from column (79 - 10) / 2 = 34.5: 34
      std::string(33, ' ') + "1 MILL ROAD",  // from column (79 - 11) / 2 = 34
      std::string(39, ' '),                  // an empty header line is centred too: column 40
      std::string(39, ' '),
      std::string(39, ' '),
      std::string(39, ' '),
      "",
  });
  EXPECT_EQ(printed.bytes, letterhead + AddressBlock() + StatementLines());
}

TEST(ReportHeading, DoubleWideTitleAndPreprintedStationery) {
  auto settings = kShortHeader;
  settings.push_back({59, "YES"});
  Printed wide = Heading(settings);
  EXPECT_NE(wide.bytes.find("\r\n\x1B\x0E" + std::string(9, ' ') + "STATEMENT OF ACCOUNT\r\n"), std::string::npos);

  for (const char* flag : {"NO", "NO "}) {
    settings = kShortHeader;
    settings.push_back({29, flag});
    settings.push_back({30, "2"});
    Printed plain = Heading(settings);
    EXPECT_EQ(plain.bytes, "\x1BP\x12\r\n\r\n" + AddressBlock() + StatementLines()) << "'" << flag << "'";
  }
}

TEST(ReportHeading, GivingUpAtThePrinterCheckPrintsNothing) {
  const struct {
    const char* keys;
    int resultKey;
  } kCases[] = {{"{F1}", -59}, {"{Esc}", -59}, {"{F10}", -68}};
  for (const auto& c : kCases) {
    Printed printed = Heading({}, c.keys, false);
    EXPECT_TRUE(printed.abandoned) << c.keys;
    EXPECT_EQ(printed.resultKey, c.resultKey) << c.keys;
    EXPECT_EQ(printed.bytes, "") << c.keys;
  }
}

// A report holds its output; when the printer refuses a part of the heading (held output that
// reached 16 KB with the letterhead, or with the report's lines), the heading goes to the printer
// check again: the user gives up there, and nothing more is printed, or tries again, and the rest of
// the heading follows.
TEST(ReportHeading, APartThePrinterRefusesGoesToThePrinterCheck) {
  const size_t whole = Heading(kShortHeader).bytes.size();
  const size_t beforeLines = whole - StatementLines().size();
  const struct {
    const char* name;
    size_t held;  // the bytes held before the heading, their line end with them
    const char* keys;
    bool abandoned;
    int resultKey;
    std::string printed;
  } kCases[] = {
      {"the letterhead, given up", 16000, "{Snap}{F1}", true, -59, ""},
      {"the letterhead, F10", 16000, "{Snap}{F10}", true, -68, ""},
      {"the letterhead, tried again", 16000, "{Snap}Y", false, 0, AddressBlock() + StatementLines()},
      {"the lines, given up", 16383 - beforeLines, "{Snap}{F1}", true, -59, ""},
      {"the lines, tried again", 16383 - beforeLines, "{Snap}Y", false, 0, ""},
  };
  for (const auto& c : kCases) {
    Session session;
    income_test::WriteFixture(session);
    income_test::WriteSettings(session, kShortHeader);
    session.host.Type(c.keys);
    Printed printed;
    income_test::RunAfterStartUp(session, [&] {
      store::NumberKey = store::NumberKeyOf(27);
      store::FindCustomerByNumber();
      session.host.printerRefusesAt = session.host.printerWrites + 1;
      common::HoldPrinterOutput(true);
      common::LPrintLine(std::string(c.held - 2, 'x'));
      printed.abandoned = reports::PrintHeading("STATEMENT OF ACCOUNT", "STATEMENT DATE: 03/15/96", "Inv.#:");
      printed.resultKey = common::ResultKey;
      EXPECT_TRUE(common::HoldPrinterOutput(false));
      common::EndPrintJob();
    });
    EXPECT_EQ(printed.abandoned, c.abandoned) << c.name;
    EXPECT_EQ(printed.resultKey, c.resultKey) << c.name;
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.name;
    EXPECT_TRUE(testing_support::Shows(session.host.snapshots[0], " PRINTER IS NOT READY: ")) << c.name;
    EXPECT_EQ(session.host.printed, c.printed) << c.name;
  }
}

// A customer with the texts of a label, its fields as stored (blank-padded).
store::CustomerRecord Customer(const char* first, const char* last, const char* address1, const char* address2,
                               const char* city, const char* state, const char* zip, const char* address3) {
  store::CustomerRecord record = store::BlankCustomerRecord();
  record.CustFirstName = first;
  record.CustLastName = last;
  record.CustAddress1 = address1;
  record.CustAddress2 = address2;
  record.CustCity = city;
  record.CustState = state;
  record.CustZip = zip;
  record.CustAddress3 = address3;
  return store::DecodeCustomerRecord(store::EncodeCustomerRecord(record));
}

TEST(MailingLabel, LinesOfTheAddressBlock) {
  const struct {
    const char* name;
    store::CustomerRecord customer;
    std::array<std::string, 5> lines;
  } kCases[] = {
      {"with a state", Customer("ANN", "LEE", "2 HILL ST", "FLAT 3", "AUSTIN", "TX", "78701", "USA"),
       {"ANN LEE", "2 HILL ST", "FLAT 3", "AUSTIN, TX 78701", "USA"}},
      {"without a state", Customer("", "LEE & CO", "2 HILL ST", "", "OSLO", "", "0150", "NORWAY"),
       {"LEE & CO", "2 HILL ST", "", "OSLO 0150", "NORWAY"}},
      {"without a first address line", Customer("ANN", "LEE", "", "FLAT 3", "AUSTIN", "TX", "78701", "USA"),
       {"ANN LEE", "FLAT 3", "AUSTIN, TX 78701", "USA", ""}},
      {"no customer", store::BlankCustomerRecord(), {"SMITH, JOHN", "Address NOT In Customer File", "", "", ""}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(reports::LabelLines(c.customer, "SMITH, JOHN                   "), c.lines) << c.name;
  }
}

// The record files may come from another program: a byte below 32 in a label's text is printed
// as a blank and trimmed as one, by every report that prints a label (the unpaid search's among
// them), and a text of such bytes only counts as empty.
TEST(MailingLabel, BytesBelow32ArePrintedAsBlanks) {
  const struct {
    const char* name;
    store::CustomerRecord customer;
    std::string printed;
  } kCases[] = {
      {"codes at the ends and inside",
       Customer("\x0F" "ANN", "LEE\x0C", "\x1B\x0E", "2 HILL\x1BPST", "AUSTIN", "", "78701\x12", "\x0CUSA"),
       Lines({"ANN LEE", "2 HILL PST", "AUSTIN 78701", "USA", "", "\x1BP\x12"})},
      // Codes between runs of blanks longer than eight, at both ends of a text.
      {"codes among the padding",
       Customer("ANN\x01         \x02", "         \x0ELEE      \x0C         ", "2 HILL ST", "\x1B         ",
                "AUSTIN", "  \x0F  ", "78701", "USA"),
       Lines({"ANN LEE", "2 HILL ST", "", "AUSTIN 78701", "USA", "\x1BP\x12"})},
  };
  for (const auto& c : kCases) {
    Session session;
    income_test::WriteFixture(session);
    income_test::RunAfterStartUp(session, [&] {
      store::CustomerBuffer = c.customer;
      reports::PrintLabel();
      common::EndPrintJob();
    });
    EXPECT_EQ(session.host.printed, c.printed) << c.name;
  }
}

}  // namespace
