// The packing-list files (*.CTN), the inventory file STOCKBIN.DAT, the settings the program takes
// from KV.CNF and the rule for typed list names, against hand-made bytes.
#include <gtest/gtest.h>

#include "packing/demo_inventory.h"
#include "packing/list_files.h"
#include "packing/packing_state.h"
#include "tests/packing/faulty_session.h"
#include "tests/support/session.h"

namespace {

using namespace std::string_literals;
using packing::Line;
using testing_support::Session;

// Checks how packing lists, inventory and settings pass between bytes on disk and the program's
// global tables. The expected bytes are put together by hand with U32, Padded and LineBytes, so
// that the program's own encoder is not what vouches for them. Tests that touch files work inside
// session.Run, reset the global state first, load or save, and compare globals and files after the
// run. Where the disk is made to fail, a FaultySession is set up before the run, and the script
// holds one {Enter} for each message that must be closed.
std::string U32(uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// One 48-byte line built by hand: the quantity as its IEEE single-precision bits.
std::string LineBytes(uint32_t quantityBits, const std::string& desc, uint32_t price, uint32_t total) {
  return U32(quantityBits) + Padded(desc, 36) + U32(price) + U32(total);
}

// An unused line is not 48 zero bytes: its 36 description bytes are blanks. Gaps inside a saved
// list must have this form.
const std::string kClearedLine = LineBytes(0, "", 0, 0);
constexpr uint32_t k2Point5 = 0x40200000;  // 2.5f
constexpr uint32_t k3 = 0x40400000;        // 3.0f

// LoadPackingList takes the name from the global, so it must be set first. The result is dropped
// here; a test that needs it calls LoadPackingList itself.
void Load(const char* name) {
  packing::ListFileName = name;
  packing::LoadPackingList();
}

TEST(PackingLine, FortyEightBytesBothWays) {
  // The s suffix keeps the zero bytes, at which a plain C string would end. D2 04 is 0x04D2 = 1234
  // and 0D 0C is 0x0C0D = 3085, which is 2.5 x 1234.
  const std::string bytes = "\x00\x00\x20\x40"
                            "WIDGET                              "
                            "\xD2\x04\x00\x00"
                            "\x0D\x0C\x00\x00"s;
  ASSERT_EQ(bytes.size(), 48u);
  packing::PackingLine line;
  line.LineQuant = 2.5f;
  line.LineDesc = Padded("WIDGET", 36);
  line.LinePrice = 1234;
  line.LineTotal = 3085;
  auto encoded = packing::EncodeLine(line);
  EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
  EXPECT_EQ(packing::DecodeLine(std::span<const uint8_t, 48>(reinterpret_cast<const uint8_t*>(bytes.data()), 48)), line);
}

TEST(LoadPackingList, HundredByteFileFillsTwoLinesAndAQuantity) {
  Session session;
  session.dir.Write("MAY.CTN", LineBytes(k2Point5, "BOLTS", 150, 375) + LineBytes(0, "NUTS", 0, 0) + U32(k3));
  session.Run([] {
    packing::ResetPackingState(); Load("MAY.CTN"); });
  EXPECT_EQ(Line(1).LineQuant, 2.5f);
  EXPECT_EQ(Line(1).LineDesc, Padded("BOLTS", 36));
  EXPECT_EQ(Line(1).LinePrice, 150);
  EXPECT_EQ(Line(1).LineTotal, 375);
  EXPECT_EQ(Line(2).LineDesc, Padded("NUTS", 36));
  EXPECT_EQ(Line(3).LineQuant, 3.0f);
  EXPECT_EQ(Line(3).LineDesc, std::string(36, ' '));
  EXPECT_EQ(Line(3).LinePrice, 0);
  EXPECT_EQ(Line(4), packing::PackingLine{});
  EXPECT_EQ(Line(675), packing::PackingLine{});
  EXPECT_FALSE(packing::ListReadInPart);
  EXPECT_NE(session.host.ScreenText().find("LOADING PACKING LIST FILE:"), std::string::npos);
}

TEST(LoadPackingList, MissingFileIsCreatedEmpty) {
  Session session;
  session.Run([] {
    packing::ResetPackingState();
    // Something is left in memory on purpose: creating the missing file must also clear the lines,
    // or the new list would start with the old one's content.
    packing::Line(7).LineDesc = Padded("LEFT OVER", 36);
    Load("JUNE.CTN");
  });
  EXPECT_TRUE(session.dir.Exists("JUNE.CTN"));
  EXPECT_EQ(session.dir.Read("JUNE.CTN"), "");
  EXPECT_EQ(Line(7), packing::PackingLine{});
}

TEST(LoadPackingList, FileThatCannotBeOpenedIsAFailedLoadNotAnEmptyList) {
  packing_tests::FaultySession session;
  const std::string kept = LineBytes(k3, "KEEP ME", 100, 300);
  session.dir.Write("MAY.CTN", kept);
  // The file exists but opening it is denied. If that were treated like a missing file, the user
  // would get an empty list and could save it over KEEP ME.
  session.host.refuseOpen = "MAY.CTN";
  session.host.Type("{Snap}{Enter}");
  // Starts as true, so the false checked below must come from the call.
  bool loaded = true;
  session.Run([&] {
    packing::ResetPackingState();
    packing::ListFileName = "MAY.CTN";
    loaded = packing::LoadPackingList();
  });
  EXPECT_FALSE(loaded);
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("CANNOT OPEN THE PACKING LIST FILE 'MAY.CTN':"), std::string::npos);
  EXPECT_EQ(session.dir.Read("MAY.CTN"), kept);
}

TEST(LoadPackingList, ListReadInPartIsNeverSavedOver) {
  packing_tests::FaultySession session;
  const std::string file = LineBytes(k3, "FIRST", 100, 300) + LineBytes(k3, "SECOND", 100, 300);
  session.dir.Write("MAY.CTN", file);
  session.host.breakRead = "MAY.CTN";
  session.host.readBytes = 48;
  session.host.Type("{Snap}{Enter}{Snap}{Enter}");
  bool saved = true;
  session.Run([&] {
    packing::ResetPackingState();
    Load("MAY.CTN");
    saved = packing::SavePackingList();
  });
  EXPECT_TRUE(packing::ListReadInPart);
  EXPECT_EQ(Line(1).LineDesc, Padded("FIRST", 36));
  EXPECT_EQ(Line(2), packing::PackingLine{});
  EXPECT_FALSE(saved);
  ASSERT_EQ(session.host.snapshots.size(), 2u);
  EXPECT_NE(session.host.snapshots[0].find("READ ERROR: ONLY PART OF 'MAY.CTN' LOADED"), std::string::npos);
  EXPECT_NE(session.host.snapshots[1].find("'MAY.CTN' WAS READ ONLY IN PART - IT IS NOT SAVED OVER:"), std::string::npos);
  EXPECT_EQ(session.dir.Read("MAY.CTN"), file);
}

TEST(SavePackingList, WritesLinesOneToTheLastUsedOne) {
  Session session;
  bool saved = false;
  session.Run([&] {
    packing::ResetPackingState();
    packing::ListFileName = "MAY.CTN";
    Line(1).LineQuant = 2.5f;
    Line(1).LineDesc = Padded("BOLTS", 36);
    Line(1).LinePrice = 150;
    Line(1).LineTotal = 375;
    Line(40).LineDesc = Padded("LAST", 36);
    Line(41).LineQuant = 3.0f;  // a quantity alone does not make a line used
    Line(42).LinePrice = 99;    // nor a price alone
    saved = packing::SavePackingList();
  });
  EXPECT_TRUE(saved);
  std::string expected = LineBytes(k2Point5, "BOLTS", 150, 375);
  for (int n = 2; n <= 39; ++n) expected += kClearedLine;
  expected += LineBytes(0, "LAST", 0, 0);
  EXPECT_EQ(session.dir.Read("MAY.CTN"), expected);
  EXPECT_EQ(expected.size(), 1920u);
  EXPECT_FALSE(session.dir.Exists("MAY.$$$"));
}

TEST(SavePackingList, WhichLinesCountAsUsed) {
  struct Case {
    const char* name;
    int line;
    bool blankDesc;
    int32_t total;
    int used;
  };
  // A line counts as used when it has a description or a total other than 0, so -1 counts as well.
  // The result is the number of the last such line, or 0 when there is none.
  const Case kCases[] = {
      {"description only", 12, false, 0, 12},
      {"total without description", 30, true, 500, 30},
      {"negative total", 5, true, -1, 5},
      {"neither", 9, true, 0, 0},
  };
  for (const Case& c : kCases) {
    packing::PackingTable list;
    // Quantity and price are set in every case, even in the one that expects 0, to show that they
    // do not make a line used.
    list[static_cast<size_t>(c.line - 1)].LineQuant = 4;
    list[static_cast<size_t>(c.line - 1)].LinePrice = 100;
    if (!c.blankDesc) list[static_cast<size_t>(c.line - 1)].LineDesc = Padded("X", 36);
    list[static_cast<size_t>(c.line - 1)].LineTotal = c.total;
    EXPECT_EQ(packing::UsedLines(list), c.used) << c.name;
  }
}

TEST(SavePackingList, EmptyListLeavesNoFileAndTheSameNameStartsEmptyAgain) {
  Session session;
  session.dir.Write("MAY.CTN", LineBytes(k3, "OLD", 1, 3));
  session.Run([] {
    packing::ResetPackingState();
    Load("MAY.CTN");
    packing::ClearPackingList();
    // With no used line left, the save removes the file instead of writing one of 0 bytes. The
    // next load then finds it missing and creates it empty.
    packing::SavePackingList();
  });
  EXPECT_FALSE(session.dir.Exists("MAY.CTN"));
  session.Run([] {
    packing::ResetPackingState(); Load("MAY.CTN"); });
  EXPECT_EQ(session.dir.Read("MAY.CTN"), "");
  EXPECT_EQ(Line(1), packing::PackingLine{});
}

TEST(SavePackingList, FailedWriteKeepsTheOldFile) {
  packing_tests::FaultySession session;
  const std::string old = LineBytes(k3, "OLD LIST", 100, 300);
  session.dir.Write("MAY.CTN", old);
  // Set before the load, which still works because it just reads an existing file. The first write
  // comes with the save, and MAY.CTN must be untouched when that breaks off.
  session.host.FailEveryWrite();
  session.host.Type("{Snap}{Enter}");
  bool saved = true;
  session.Run([&] {
    packing::ResetPackingState();
    Load("MAY.CTN");
    Line(2).LineDesc = Padded("NEW LINE", 36);
    saved = packing::SavePackingList();
  });
  EXPECT_FALSE(saved);
  EXPECT_EQ(session.dir.Read("MAY.CTN"), old);
  EXPECT_FALSE(session.dir.Exists("MAY.$$$"));
  ASSERT_EQ(session.host.snapshots.size(), 1u);
  EXPECT_NE(session.host.snapshots[0].find("CANNOT SAVE 'MAY.CTN' - DISK FULL OR READ-ONLY?"), std::string::npos);
}

TEST(SavePackingList, ReadOnlyListLoadsButIsNotReplaced) {
  packing_tests::FaultySession session;
  const std::string old = LineBytes(k3, "READ ONLY", 100, 300);
  session.dir.Write("MAY.CTN", old);
  session.host.refuseWriteOpen = "MAY.CTN";
  session.host.Type("{Enter}");
  bool saved = true;
  session.Run([&] {
    packing::ResetPackingState();
    Load("MAY.CTN");
    Line(1).LineDesc = Padded("CHANGED", 36);
    saved = packing::SavePackingList();
  });
  EXPECT_EQ(Line(1).LineDesc, Padded("CHANGED", 36));  // it was loaded
  EXPECT_FALSE(saved);
  EXPECT_EQ(session.dir.Read("MAY.CTN"), old);
}

TEST(LoadInventory, EntriesWithTheirDescriptionsTrimmed) {
  Session session;
  std::string file = Padded("  HAMMER 16 OZ", 30) + "BIN-A1  " + U32(1295) + std::string("\x03\x00", 2);
  // Zero bytes after the text are trimmed like blanks, and the description is then padded to 30.
  // The price and category with all bits set must come out as -1, so both are read as signed
  // numbers.
  file += std::string("SAW\0\0\0", 6) + std::string(24, '\0') + std::string(8, '\0') + U32(0xFFFFFFFF) +
          std::string("\xFF\xFF", 2);
  ASSERT_EQ(file.size(), 88u);
  session.dir.Write("STOCKBIN.DAT", file);
  session.Run([] {
    packing::ResetPackingState(); packing::LoadInventory(); });
  const auto& list = packing::InventoryList;
  EXPECT_EQ(packing::InventoryMissing, "");
  EXPECT_EQ(list[0].StockDesc, Padded("HAMMER 16 OZ", 30));
  EXPECT_EQ(list[0].StockPrice, 1295);
  EXPECT_EQ(list[0].StockCat, 3);
  EXPECT_EQ(list[1].StockDesc, Padded("SAW", 30));
  EXPECT_EQ(list[1].StockPrice, -1);
  EXPECT_EQ(list[1].StockCat, -1);
  EXPECT_EQ(list[2].StockDesc, std::string(30, ' '));
  EXPECT_EQ(list[734].StockPrice, 0);
}

TEST(LoadInventory, MissingFileSetsInventoryMissing) {
  Session session;
  session.Run([] {
    packing::ResetPackingState(); packing::LoadInventory(); });
  EXPECT_EQ(packing::InventoryMissing, "NO");
}

TEST(ReadSettings, CopiesAndHeaderLinesFromTheSettingsFile) {
  Session session;
  std::string settings;
  for (int line = 1; line <= 64; ++line) {
    if (line == 18) {
      settings += "3\r\n";
    } else if (line >= 33 && line <= 38) {
      settings += "HEADER " + std::to_string(line - 32) + "\r\n";
    } else {
      settings += "x\r\n";
    }
  }
  session.dir.Write("KV.CNF", settings);
  session.Run([] {
    packing::ResetPackingState();
    // A value that is in neither the file nor the defaults, to show that ReadSettings replaces it.
    packing::CopiesText = "7";
    packing::ReadSettings();
  });
  EXPECT_EQ(packing::InvoiceCopies, "3");
  EXPECT_EQ(packing::CopiesText, "3");
  EXPECT_EQ(packing::PageHeaderLine[0], "HEADER 1");
  EXPECT_EQ(packing::PageHeaderLine[5], "HEADER 6");

  Session without;
  without.Run([] {
    packing::ResetPackingState(); packing::ReadSettings(); });
  EXPECT_EQ(packing::CopiesText, "1");
  EXPECT_EQ(packing::PageHeaderLine[0], "YOUR COMPANY'S NAME & ADDRESS GOES HERE");
  EXPECT_EQ(packing::PageHeaderLine[5], "Next Menu Appears, Select 'Page Header'.");
}

TEST(ListFileNameFor, PlainBaseNamesOnly) {
  struct Case {
    const char* typed;
    const char* file;  // nullptr = refused
  };
  // The name is cut at the first dot, put in capitals and given .CTN, so MAY.TXT becomes MAY.CTN;
  // blank input gives CRATEDOC.CTN. What is left before the dot must be 1 to 8 permitted
  // characters, so .CTN and ABCDEFGHI are refused. Device names are refused in small letters and
  // with an extension too, as prn.x shows; COM4 is on that list, COM5 is not.
  const Case kCases[] = {
      {"", "CRATEDOC.CTN"},   {"   ", "CRATEDOC.CTN"}, {"MAY", "MAY.CTN"},       {"MAY.TXT", "MAY.CTN"},
      {"ABC.XYZ", "ABC.CTN"}, {"may", "MAY.CTN"},       {"A-1_$", "A-1_$.CTN"}, {"JOB#17", "JOB#17.CTN"},
      {"A-B", "A-B.CTN"},     {"#1", "#1.CTN"},         {"!%&'()@^", "!%&'()@^.CTN"},
      {"`{}~", "`{}~.CTN"},   {"MAY.T/X", "MAY.CTN"},  // what follows the "." is never used
      {"../X", nullptr},      {"A/B", nullptr},         {"A\\B", nullptr},      {"C:X", nullptr},
      {"..", nullptr},        {".CTN", nullptr},        {"A B", nullptr},       {"A*", nullptr},
      {"A?", nullptr},        {"A+B", nullptr},         {"A=B", nullptr},       {"A;B", nullptr},
      {"A\"B", nullptr},      {"A<B", nullptr},         {"A|B", nullptr},       {"ABCDEFGHI", nullptr},
      {"\x8E\x99", nullptr},  // code page 437 letters: a DOS name, but no ASCII file name
      {"CON", nullptr},       {"prn.x", nullptr},       {"Lpt1", nullptr},      {"COM4", nullptr},
      {"CLOCK$", nullptr},    {"NUL", nullptr},         {"AUX", nullptr},       {"A\x01", nullptr},
      {"A\x7F", nullptr},     {"COM5", "COM5.CTN"},
  };
  for (const Case& c : kCases) {
    auto file = packing::ListFileNameFor(c.typed);
    if (c.file == nullptr) {
      EXPECT_FALSE(file.has_value()) << c.typed;
    } else {
      EXPECT_EQ(file.value_or("(refused)"), c.file) << c.typed;
    }
  }
}

TEST(DemoInventory, WrittenAsWholeEntriesTheWindowReads) {
  Session session;
  int error = -1;
  session.Run([&] {
    packing::ResetPackingState();
    error = packing::WriteDemoInventory();
    // Reads back the file just written, so the writer and the loader must agree on the 44-byte
    // entry.
    packing::LoadInventory();
  });
  ASSERT_EQ(error, 0);
  size_t count = packing::DemoInventory().size();
  std::string file = session.dir.Read("STOCKBIN.DAT");
  ASSERT_EQ(file.size(), count * 44);
  EXPECT_EQ(file.substr(0, 44), Padded("CLAW HAMMER 16 OZ FIBERGLASS", 30) + "A-01-01 " + U32(1495) + "\x01\x00"s);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_NE(packing::InventoryList[i].StockDesc, std::string(30, ' ')) << i;
    EXPECT_GT(packing::InventoryList[i].StockPrice, 0) << i;
  }
  // The place after the last demo entry must be blank, so nothing beyond the written entries was
  // loaded. This needs the demo list to be shorter than the table.
  EXPECT_EQ(packing::InventoryList[count].StockDesc, std::string(30, ' '));
}

}  // namespace
