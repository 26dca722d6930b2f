// kv as a whole program: its main menu, the programs it starts and their hand-off files, the help,
// the start wish that brings the reports program's "C" and "I" back to the customer and invoice
// files, and one user's day from a new customer to an invoice paid and voided.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/console.h"
#include "reports/report_main.h"
#include "tests/invoicing/kv_fixture.h"
#include "tools/screens/screen_file.h"

namespace {

using kv_testing::KvSession;
using testing_support::Shows;

TEST(KvProgram, ShowsItsMenuAndLeavesWithF10) {
  KvSession<> session;
  session.Kv("{Snap}{F10}");
  const std::string screen = session.LastSnap();
  for (const char* text : {"\"MIRO-PLUS 3.6\"  -  MAIN PROGRAM", "M A I N   M E N U", " C   Customer File",
                           " I   Invoice File", " A   Aged Receivables", " S   Sales Summaries", " P   Print Reports",
                           " B   Re-Bill", " R   Reconfigure", " L   Packing Lists", " V   Inventory", " U   Currency",
                           "Enter 1st 'LETTER' Of Your Selection:", "F10 = Exit Program"}) {
    EXPECT_TRUE(Shows(screen, text)) << text;
  }
  EXPECT_FALSE(session.host.scriptRanOut);
  EXPECT_TRUE(session.host.startedProgram.empty());
}

TEST(KvProgram, StartsEachProgramWithItsHandOff) {
  struct Case {
    const char* key;
    const char* program;
    const char* handOff;  // nullptr: none
  };
  const Case kCases[] = {
      {"S", "KVREPORT.EXE", "INCOME\r\n12\r\nMM/DD/YY\r\n"},
      {"p", "KVREPORT.EXE", "PRINT\r\n12\r\nMM/DD/YY\r\n"},
      {"B", "KVREPORT.EXE", "REBILL\r\n12\r\nMM/DD/YY\r\n"},
      {"L", "CRATEDOC.EXE", "CRATEDOC\r\n12\r\nMM/DD/YY\r\n"},
      {"R", "CNF-KV36.EXE", nullptr},
      {"V", "STOCKBIN.EXE", nullptr},
      {"U", "CURRENCY.EXE", nullptr},
  };
  for (const Case& c : kCases) {
    KvSession<> session;
    session.Kv(c.key);
    EXPECT_EQ(session.host.startedProgram, c.program) << c.key;
    EXPECT_TRUE(session.host.startWish.empty()) << c.key;
    if (c.handOff == nullptr) {
      EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT")) << c.key;
    } else {
      EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), c.handOff) << c.key;
    }
  }
}

TEST(KvProgram, HandsOnTheFormatsOfTheSettingsFile) {
  KvSession<> session;
  std::string settings = "MIRO-PLUS 3.6\r\n";
  for (int line = 2; line <= 62; ++line) settings += "x\r\n";
  settings += "DD/MM/YY\r\n24\r\n";
  session.dir.Write("KV.CNF", settings);
  session.Kv("S");
  EXPECT_EQ(session.dir.Read("RUNWHAT.DAT"), "INCOME\r\n24\r\nDD/MM/YY\r\n");
  EXPECT_EQ(session.dir.Read("KV.CNF"), settings);  // only read
}

TEST(KvProgram, AMissingProgramIsReportedAndTheMenuStays) {
  KvSession<> session;
  session.host.options().programs = {"kv"};
  session.Kv("S{Snap}{Enter}{F10}");
  EXPECT_TRUE(Shows(session.host.snapshots.at(0), "MISSING FILE: 'KVREPORT.EXE' DOES NOT EXIST!"));
  EXPECT_TRUE(session.host.startedProgram.empty());
  EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT"));
}

// The rows of a screen text.
std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> rows;
  size_t from = 0;
  for (size_t end; (end = screen.find('\n', from)) != std::string::npos; from = end + 1) {
    rows.push_back(screen.substr(from, end - from));
  }
  rows.push_back(screen.substr(from));
  return rows;
}

bool StartsWithAny(const std::string& row, std::initializer_list<const char*> glyphs) {
  for (const char* glyph : glyphs) {
    if (row.starts_with(glyph)) return true;
  }
  return false;
}
bool EndsWithAny(const std::string& row, std::initializer_list<const char*> glyphs) {
  for (const char* glyph : glyphs) {
    if (row.ends_with(glyph)) return true;
  }
  return false;
}

TEST(KvProgram, EveryMenuKeepsItsLinesInsideTheFrame) {
  KvSession<> session;
  session.Kv("{Snap}C{Snap}{F1}I{Snap}{F1}{F10}");
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  for (const std::string& screen : session.host.snapshots) {
    const std::vector<std::string> rows = Rows(screen);
    ASSERT_EQ(rows.size(), 25u);
    for (size_t row = 1; row < 23; ++row) {  // rows 2 to 23, between the corners
      EXPECT_TRUE(StartsWithAny(rows[row], {"\u2551", "\u255F", "\u2560"})) << "row " << row + 1 << "\n" << screen;
      EXPECT_TRUE(EndsWithAny(rows[row], {"\u2551", "\u2562", "\u2563"})) << "row " << row + 1 << "\n" << screen;
    }
  }
}

TEST(KvProgram, HelpSaysWhatEachSelectionDoesAndAnyKeyClosesIt) {
  KvSession<> session;
  session.Kv("{Snap}{F1}{Snap}x{Snap}{F10}");
  ASSERT_EQ(session.host.snapshots.size(), 3u);
  const std::string& help = session.host.snapshots[1];
  EXPECT_TRUE(Shows(help, "the reports program's C and I come back to the customer file and"));
  EXPECT_EQ(session.host.snapshots[2], session.host.snapshots[0]);
  // The help's lines stand in one block: each letter at the same column, and a second line under
  // the text after its letter.
  const std::vector<std::string> rows = Rows(help);
  // The screen column (from 0) where a text starts: the glyphs before it, not their UTF-8 bytes.
  const auto columnOf = [&rows](const char* text) {
    for (const std::string& row : rows) {
      if (const size_t at = row.find(text); at != std::string::npos) {
        return static_cast<size_t>(
            std::count_if(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
      }
    }
    return std::string::npos;
  };
  const size_t letters = columnOf("C  Customer File:");
  ASSERT_NE(letters, std::string::npos) << help;
  for (const char* start : {"I  Invoice File:", "A  Aged Receivables:", "S, P, B  The reports program",
                            "R  The reconfigure", "V, U  The"}) {
    EXPECT_EQ(columnOf(start), letters) << start << "\n" << help;
  }
  EXPECT_EQ(columnOf("start of the last name"), columnOf("Customer File:")) << help;
  EXPECT_EQ(columnOf("it while unpaid"), columnOf("Invoice File:")) << help;
  EXPECT_TRUE(Shows(help, "print a range of invoices by number or by date (R)."));
  // The box's bottom frame is whole: the "Hit Any Key" frame lies inside the box, above it.
  std::string bottom = "\u255A";
  for (int i = 0; i < 72; ++i) bottom += "\u2550";
  bottom += "\u255D";
  EXPECT_TRUE(Shows(help, bottom)) << help;
}

TEST(KvProgram, TheStartWishOpensTheCustomerOrTheInvoiceFileOnce) {
  struct Case {
    const char* wish;
    const char* shows;
  };
  for (const Case& c : {Case{"CUSTOMER", "C U S T O M E R   F I L E"}, Case{"INVOICE", "I N V O I C E   F I L E"},
                        Case{"", "M A I N   M E N U"}}) {
    KvSession<> session;
    session.host.startWish = c.wish;
    session.Kv("{Snap}{F1}{Snap}{F10}");
    ASSERT_EQ(session.host.snapshots.size(), 2u) << c.wish;
    EXPECT_TRUE(Shows(session.host.snapshots[0], c.shows)) << c.wish;
    // F1 goes back to the main menu from a file, and shows the help from the main menu.
    EXPECT_TRUE(Shows(session.host.snapshots[1], *c.wish ? "M A I N   M E N U" : "Hit Any Key")) << c.wish;
    EXPECT_TRUE(session.host.startWish.empty()) << c.wish;
  }
}

TEST(KvProgram, TheReportsProgramsCustomerFileComesBackToKvsCustomerFile) {
  KvSession<> session;
  const std::span<const uint8_t> screens = screens::ScreenFileBytes();
  session.dir.Write("SCREENS.OVL", std::string(screens.begin(), screens.end()));
  // kv: P (print reports). The reports program: F1 to its main menu, C (customer file).
  session.Kv("P");
  ASSERT_EQ(session.host.startedProgram, "KVREPORT.EXE");
  session.host.Type("{F1}C");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.startedProgram, "KV.EXE");
  EXPECT_EQ(session.host.startWish, "CUSTOMER");
  EXPECT_FALSE(session.dir.Exists("RUNWHAT.DAT"));
  session.Kv("{Snap}{F10}");
  EXPECT_TRUE(Shows(session.LastSnap(), "C U S T O M E R   F I L E"));
}

// One user's day on the small data directory: a new customer, an invoice for her with the tax on
// category 1, its payment, a correction refused because it is paid, its payment taken back, a
// correction, and its erase; the files pass the check at the end, and her total business follows.
TEST(KvProgram, OneUsersDay) {
  KvSession<> session;
  session.Kv(
      "CAzztest{Enter}ann{F2}{Snap}x{F1}"
      "IN6{Enter}2{Enter}WIDGET{Enter}10.00{Enter}1{F2}{Snap}xN"
      "P10005{Enter}{Enter}{F2}{Snap}x"
      "F10005{Enter}{Snap}x"
      "P10005{Enter}Yx"
      "F10005{Enter}{Home}3{F2}{Snap}x"
      "D10005{Enter}Y{Snap}x{F1}{F10}");
  const std::vector<std::string>& s = session.host.snapshots;
  ASSERT_EQ(s.size(), 6u);
  EXPECT_TRUE(Shows(s[0], "CUSTOMER #6 SAVED"));
  EXPECT_TRUE(Shows(s[1], "INVOICE #10005 SAVED"));
  EXPECT_TRUE(Shows(s[1], "TOTAL:         21.00"));
  EXPECT_TRUE(Shows(s[2], "INVOICE #10005 PAID"));
  EXPECT_TRUE(Shows(s[3], "INVOICE #10005 IS PAID: SHOWN, NOT EDITED"));
  EXPECT_TRUE(Shows(s[4], "TOTAL:         31.50"));
  EXPECT_TRUE(Shows(s[5], "INVOICE #10005 ERASED"));
  EXPECT_FALSE(session.host.scriptRanOut);
  const auto ann = kv_testing::CustomerNumbered(6);
  ASSERT_TRUE(ann);
  EXPECT_EQ(common::RightTrim(ann->CustLastName), "ZZTEST");
  EXPECT_EQ(ann->CustTotalBusiness, 0);  // 21.00, then 31.50, then nothing
  EXPECT_EQ(ann->CustLastSale, 19960315);
  EXPECT_FALSE(kv_testing::InvoiceNumbered(10005));
  EXPECT_EQ(kv_testing::CheckProblems(), "");
}

// The terminal closed at the payment question after a new invoice: kv leaves as its own way out
// does, with the journal's checkpoint, so nothing is left for the next start to settle.
TEST(KvProgram, AHangUpAfterAChangeLeavesNoJournal) {
  KvSession<> session;
  session.Kv("IN4{Enter}2{Enter}WIDGET{Enter}10.00{Enter}1{F2}{Snap}xNP{HangUp}");
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_TRUE(Shows(session.host.snapshots[0], "INVOICE #10005 SAVED"));
  EXPECT_EQ(session.host.endStatus, 128 + 1) << "the status of the hang-up";
  EXPECT_FALSE(session.dir.Exists("INVOICE.SVJ")) << "the checkpoint of the save journal was not made";
  EXPECT_TRUE(kv_testing::InvoiceNumbered(10005));
  EXPECT_EQ(kv_testing::CheckProblems(), "");
}

}  // namespace
