// The settings file KV.CNF: its layout, the three readers with their version and title rules, saving
// whole, and the values as the programs use them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/settings.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;
namespace setting = common::setting;

// A settings file: title, then lines 2 to `count`, each " LINE nn " (blanks on both sides) unless
// given in `lines` (by line number).
std::string CnfFile(const std::string& title, int count, const std::map<int, std::string>& lines = {}) {
  std::string text = title + "\r\n";
  for (int line = 2; line <= count; ++line) {
    auto given = lines.find(line);
    text += given != lines.end() ? given->second : " LINE " + std::to_string(line) + " ";
    text += "\r\n";
  }
  return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, or the loop would not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The file the reconfigure program writes from its defaults, line by line.
const char* const kDefaultFile[] = {
    "MIRO-PLUS 3.6",
    "Sale Cat #1", "Sale Cat #2", "Sale Cat #3", "Sale Cat #4", "Sale Cat #5", "Sale Cat #6",
    "Sale Cat #7", "Sale Cat #8", "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS",
    "3", "10000", "-", "|", "|", "1",
    "PAID - CASH", "PAID - CHECK", "PAID - CREDIT CARD", "PREPAID ORDER", "COLLECT ON DELIVERY",
    "NET CASH - 10 DAYS", "NET CASH - 15 DAYS", "NET CASH - 30 DAYS", "DUE ON RECEIPT",
    "SPECIAL PRE-ARRANGEMENT",
    "YES", "0", "1",
    "Sales Rep.: ____________________            Customer Rep.: ____________________",
    "YOUR COMPANY'S NAME & ADDRESS GOES HERE", "To Insert Your Own Personal Data",
    "In These Six Lines Of Text,", "Use The 'RECONFIGURE' Selection",
    "On The Main Menu. Then, After The Next", "Menu Appears, Select 'Page Header Information'.",
    "WE APPRECIATE YOUR BUSINESS", "To Insert Your Own Personal Data",
    "In These Six Lines Of Text,", "Use The 'RECONFIGURE' Selection",
    "On The Main Menu. Then, After The Next", "Menu Appears, Select 'Page Footer Information'.",
    ".05",
    "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "YES", "NO",
    "SHIPPING", "NO", "NO", "SALES TAX", "YES", "MM/DD/YY", "12",
};

TEST(Settings, DefaultsAreSavedAsTheSixtyFourLineFile) {
  Session session;
  int saved = -1;
  session.Run([&] {
    common::SettingsTable settings;
    // The file has 64 lines, the title and entries 1 to 63. Entry 64 is marked here to show that
    // the defaults leave it alone and that saving does not write it out.
    settings[64] = "never written";
    common::SetDefaultSettings(settings);
    EXPECT_EQ(settings[64], "never written");
    saved = common::SaveSettings(settings);
  });
  std::string expected;
  for (const char* line : kDefaultFile) expected += std::string(line) + "\r\n";
  ASSERT_EQ(std::size(kDefaultFile), 64u);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(session.dir.Read("KV.CNF"), expected);
}

TEST(Settings, SaveThatFailsLeavesTheOldFileWhole) {
  Session session;
  session.dir.Write("KV.CNF", CnfFile("MIRO-PLUS 3.6", 64));
  // A directory in the place of the new file makes the save fail before KV.CNF is replaced.
  std::filesystem::create_directory(session.dir.File("KV.$$$"));  // the new file cannot be made
  // Starts at 0, the value for success, so the check below needs a real error from SaveSettings.
  int saved = 0;
  session.Run([&] {
    common::SettingsTable settings;
    common::SetDefaultSettings(settings);
    saved = common::SaveSettings(settings);
  });
  EXPECT_NE(saved, 0);
  EXPECT_EQ(session.dir.Read("KV.CNF"), CnfFile("MIRO-PLUS 3.6", 64));
}

TEST(Settings, ReconfigureProgramLoadsByVersionAndTitle) {
  struct Case {
    const char* name;
    std::string file;  // empty: no KV.CNF
    bool kept;         // the file is still there afterwards
    // expected entries (0 = the defaults throughout)
    std::map<int, std::string> entries;
  };
  // Files of 61 lines leave entries 61 to 63 at their defaults, and a 3.6 file needs all 64 lines.
  // A file that is cut short or has a refused version is deleted and the defaults are loaded.
  // Starting numbers that read as less than 3 become 3 (0, -12, 2 and letters alike), while 17
  // stays; such a file is kept.
  const Case kCases[] = {
      {"no file", "", false, {}},
      {"3.6 file: lines 2-61 trimmed, 62-64 as they stand",
       CnfFile("MIRO-PLUS 3.6", 64, {{13, " 17 "}, {29, "NO "}, {62, "NO "}, {64, "24"}}),
       true,
       {{1, "LINE 2"}, {12, "17"}, {28, "NO"}, {60, "LINE 61"}, {61, "NO "}, {62, " LINE 63 "}, {63, "24"}}},
      {"3.3 file of 61 lines", CnfFile("MIRO-PLUS 3.3", 61), true,
       {{1, "LINE 2"}, {60, "LINE 61"}, {61, "YES"}, {62, "MM/DD/YY"}, {63, "12"}}},
      {"older version under another name", CnfFile("ANY TITLE 3.1", 61), true, {{61, "YES"}}},
      {"3.6 title padded with blanks still reads lines 62-64",
       CnfFile("MIRO-PLUS 3.6   ", 64, {{63, "DD/MM/YY"}}), true, {{62, "DD/MM/YY"}}},
      {"version 3.0", CnfFile("MIRO-PLUS 3.0", 64), false, {}},
      {"version 3.7", CnfFile("MIRO-PLUS 3.7", 64), false, {}},
      {"empty title", CnfFile("", 64), false, {}},
      {"3.6 file cut short", CnfFile("MIRO-PLUS 3.6", 63), false, {}},
      {"3.4 file cut short", CnfFile("MIRO-PLUS 3.4", 60), false, {}},
      {"starting numbers 0 and negative", CnfFile("MIRO-PLUS 3.6", 64, {{13, "0"}, {14, "-12"}}), true,
       {{12, "3"}, {13, "3"}}},
      {"a CR of its own stays in its line: no later line moves",
       CnfFile("MIRO-PLUS 3.6", 64, {{32, "Sales Rep.\rCustomer Rep."}, {63, "DD/MM/YY"}, {64, "24"}}), true,
       {{31, "Sales Rep.\rCustomer Rep."}, {32, "LINE 33"}, {62, "DD/MM/YY"}, {63, "24"}}},
      {"a file of LF line ends", ReplaceAll(CnfFile("MIRO-PLUS 3.6", 64, {{63, "YY/MM/DD"}}), "\r\n", "\n"), true,
       {{1, "LINE 2"}, {60, "LINE 61"}, {62, "YY/MM/DD"}}},
      {"starting number of letters", CnfFile("MIRO-PLUS 3.6", 64, {{13, "ABC"}, {14, "2"}}), true,
       {{12, "3"}, {13, "3"}}},
  };
  common::SettingsTable defaults;
  common::SetDefaultSettings(defaults);
  for (const Case& c : kCases) {
    Session session;
    // An empty file text means that no KV.CNF is made. The row for it expects none afterwards
    // either, so loading must not create one.
    if (!c.file.empty()) session.dir.Write("KV.CNF", c.file);
    common::SettingsTable settings;
    session.Run([&] { common::LoadSettings(settings); });
    EXPECT_EQ(session.dir.Exists("KV.CNF"), c.kept) << c.name;
    // A row without entries compares the whole table with the defaults; the other rows check only
    // the entries they name.
    if (c.entries.empty()) {
      EXPECT_EQ(settings, defaults) << c.name;
      continue;
    }
    for (const auto& [entry, value] : c.entries) EXPECT_EQ(settings[entry], value) << c.name << ", entry " << entry;
  }
}

TEST(Settings, ResetDeletesTheFileAndLoadsTheDefaults) {
  Session session;
  session.dir.Write("KV.CNF", CnfFile("MIRO-PLUS 3.6", 64));
  common::SettingsTable settings;
  session.Run([&] {
    common::LoadSettings(settings);
    // Shows that the table held values from the file, so the defaults found after the reset cannot
    // be left over from before.
    EXPECT_EQ(settings[1], "LINE 2");
    common::ResetSettingsFile(settings);
  });
  EXPECT_FALSE(session.dir.Exists("KV.CNF"));
  EXPECT_EQ(settings[setting::StartingInvoiceNumber], "10000");
}

TEST(Settings, ReportsProgramReadsLinesAsTheyStand) {
  struct Case {
    const char* name;
    std::string file;
    bool kept;
    std::map<int, std::string> entries;  // empty: the reports defaults throughout
  };
  const Case kCases[] = {
      {"no file", "", false, {}},
      {"3.6 file", CnfFile("MIRO-PLUS 3.6", 64, {{62, "NO "}, {63, "YY/MM/DD"}, {64, "24"}}), true,
       {{1, " LINE 2 "}, {60, " LINE 61 "}, {61, "NO "}, {62, "YY/MM/DD"}, {63, "24"}}},
      {"3.4 file keeps the handed date format", CnfFile("OTHER 3.4", 61), true,
       {{1, " LINE 2 "}, {61, ""}, {62, "DD/MM/YY"}, {63, ""}}},
      {"3.6 title padded with blanks", CnfFile("MIRO-PLUS 3.6 ", 64), false, {}},
      {"title of version 2.0", CnfFile("MIRO-PLUS 2.0", 64), false, {}},
      {"3.5 file cut short", CnfFile("MIRO-PLUS 3.5", 40), false, {}},
      {"starting numbers below 1", CnfFile("MIRO-PLUS 3.6", 64, {{13, "0"}, {14, "-1"}}), true,
       {{12, "1"}, {13, "1"}}},
      {"starting numbers of 1 and 2 stay", CnfFile("MIRO-PLUS 3.6", 64, {{13, "1"}, {14, "2"}}), true,
       {{12, "1"}, {13, "2"}}},
  };
  common::SettingsTable defaults;
  common::SetReportDefaultSettings(defaults);
  for (const Case& c : kCases) {
    Session session;
    if (!c.file.empty()) session.dir.Write("KV.CNF", c.file);
    common::SettingsTable settings;
    // The date format handed in is DD/MM/YY while the default is MM/DD/YY. Rows that expect the
    // defaults throughout therefore also show that the handed format is not used when there is no
    // usable file.
    session.Run([&] { common::ReadReportSettings(settings, "DD/MM/YY"); });
    EXPECT_EQ(session.dir.Exists("KV.CNF"), c.kept) << c.name;
    if (c.entries.empty()) {
      EXPECT_EQ(settings, defaults) << c.name;
      continue;
    }
    for (const auto& [entry, value] : c.entries) EXPECT_EQ(settings[entry], value) << c.name << ", entry " << entry;
  }
}

TEST(Settings, ReportDefaultsDifferWhereTheReportsProgramHasItsOwn) {
  common::SettingsTable reports, reconfigure;
  common::SetReportDefaultSettings(reports);
  common::SetDefaultSettings(reconfigure);
  EXPECT_EQ(reports[setting::StartingCustomerNumber], "1");
  EXPECT_EQ(reports[setting::StartingInvoiceNumber], "9999");
  EXPECT_EQ(reports[setting::CurrencyQuery], "NO");
  EXPECT_EQ(reports[setting::PageHeaderLine(2)], "To Insert Your Own Data In");
  EXPECT_EQ(reports[setting::PageFooterLine(1)], "WE APPRECIATE YOUR BUSINESS");
  EXPECT_EQ(reports[setting::PageFooterLine(5)], "On The Main Menu. Then, When The");
  EXPECT_EQ(reports[setting::PageFooterLine(6)], "Next Menu Appears, Select 'Page Footer'.");
  // These entries must stay the same in both sets of defaults, so a change to one set has to be
  // made in the other too. An entry that is neither in this list nor checked by value above is not
  // compared here.
  for (int entry : {1, 11, 14, 15, 16, 17, 18, 27, 28, 29, 30, 31, 44, 45, 56, 57, 58, 59, 60, 62, 63}) {
    EXPECT_EQ(reports[entry], reconfigure[entry]) << "entry " << entry;
  }
}

TEST(Settings, PackingListProgramReadsCopiesAndHeaderLines) {
  struct Case {
    const char* name;
    std::string file;
    std::string copies;
    std::string header1, header6;
  };
  const common::PackingSettings defaults = common::DefaultPackingSettings();
  const Case kCases[] = {
      {"no file", "", "1", "YOUR COMPANY'S NAME & ADDRESS GOES HERE", "Next Menu Appears, Select 'Page Header'."},
      {"any title", CnfFile("SOMETHING ELSE", 38, {{18, "4"}, {33, "ACME, INC."}}), "4", "ACME, INC.", " LINE 38 "},
      {"too short for line 38", CnfFile("MIRO-PLUS 3.6", 37, {{18, "4"}}), "1",
       "YOUR COMPANY'S NAME & ADDRESS GOES HERE", "Next Menu Appears, Select 'Page Header'."},
  };
  // These two default lines are worded differently from those of the settings table, so they are
  // checked on their own.
  EXPECT_EQ(defaults.pageHeaderLines[3], "Run The 'RECONFIGURE' Menu Selection");
  EXPECT_EQ(defaults.pageHeaderLines[4], "On The 'KV' Main Menu. Then, When The");
  for (const Case& c : kCases) {
    Session session;
    if (!c.file.empty()) session.dir.Write("KV.CNF", c.file);
    common::PackingSettings read;
    session.Run([&] { read = common::ReadPackingSettings(); });
    EXPECT_EQ(read.invoiceCopies, c.copies) << c.name;
    EXPECT_EQ(read.pageHeaderLines[0], c.header1) << c.name;
    EXPECT_EQ(read.pageHeaderLines[5], c.header6) << c.name;
    // Unlike the two readers above, this one leaves a file that is too short in place.
    EXPECT_EQ(session.dir.Exists("KV.CNF"), !c.file.empty()) << c.name << ": never deleted";
  }
}

TEST(Settings, ValuesAreKeptInTheirRangesWhereUsed) {
  struct Case {
    const char* value;
    int startLines, tabColumn, copies;
  };
  // The start lines are held to 0 to 15, the tab column to 1 to 45 and the copies to 1 to 9. Text
  // that is no number counts as 0 and is then raised to the lower limit, which gives 0, 1 and 1
  // for ABC. The exponent in 1e9 counts: read as a plain 1, it would give 1 for all three instead
  // of the upper limits.
  const Case kCases[] = {
      {"", 0, 1, 1},      {"0", 0, 1, 1},       {"7", 7, 7, 7},       {"15", 15, 15, 9},
      {"16", 15, 16, 9},  {"99", 15, 45, 9},    {"-3", 0, 1, 1},      {"ABC", 0, 1, 1},
      {" 12 ", 12, 12, 9}, {"1e9", 15, 45, 9},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(common::InvoiceStartLineCount(c.value), c.startLines) << "'" << c.value << "'";
    EXPECT_EQ(common::AddressTabColumn(c.value), c.tabColumn) << "'" << c.value << "'";
    EXPECT_EQ(common::InvoiceCopiesCount(c.value), c.copies) << "'" << c.value << "'";
  }
  EXPECT_TRUE(common::SettingIs("NO ", "NO"));
  EXPECT_TRUE(common::SettingIs("YES", "YES"));
  EXPECT_FALSE(common::SettingIs(" NO", "NO"));
  // Blanks at the end are dropped before the format is looked up; an empty or unknown format falls
  // back to MM/DD/YY.
  EXPECT_EQ(common::KnownDateFormat("DD/MM/YY "), "DD/MM/YY");
  EXPECT_EQ(common::KnownDateFormat(""), "MM/DD/YY");
  EXPECT_EQ(common::KnownDateFormat("DD.MM.YY"), "MM/DD/YY");
  // Only the first byte of the setting is used, and the second argument stands in when the setting
  // is empty. The byte C4h shows that characters above 7Fh come through unchanged.
  EXPECT_EQ(common::SettingChar("", '-'), '-');
  EXPECT_EQ(common::SettingChar("\xC4\xC4", '-'), '\xC4');
}

}  // namespace
