// SCREENS.OVL: the packed images of the build, the packed form, loading with the category names
// written in, and the message for a missing, short or damaged file.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "common/console.h"
#include "common/program_state.h"
#include "platform/cp437.h"
#include "reports/report_main.h"
#include "reports/control/report_settings.h"
#include "reports/control/report_state.h"
#include "common/screen_table.h"
#include "reports/control/screens.h"
#include "tests/reports/control_fixture.h"
#include "tests/support/failing_writes.h"
#include "tools/screens/screen_file.h"

namespace {

using testing_support::Session;

// Writing the screen file: a close that fails is a failed write, as a failed write or flush is.
TEST(ScreenFile, AFailingCloseIsAFailedWrite) {
  testing_support::BasicSession<testing_support::FailingWritePlatform> session;
  // The first close of the run reports the error.
  session.host.closes = {.failAt = 1, .error = platform::kDriveNotReady};
  // Starts at 0, so the expected code can only come from the return value of WriteScreenFile.
  int error = 0;
  session.Run([&] { error = screens::WriteScreenFile("SCREENS.OVL"); });
  EXPECT_EQ(error, platform::kDriveNotReady);
}

TEST(ScreenFile, HoldsSeventeenImagesThatPackBackToTheirBytes) {
  auto bytes = screens::ScreenFileBytes();
  ASSERT_EQ(bytes.size(), 10957u);
  size_t at = 0;
  for (int n = 1; n <= control::kScreenCount; ++n) {
    // The images lie end to end without a separator, so the offset of each is the sum of the
    // lengths before it. Screens count from 1 and the length table from 0.
    auto packed = bytes.subspan(at, static_cast<size_t>(control::kScreenLengths[static_cast<size_t>(n - 1)]));
    common::ScreenImage image{};
    ASSERT_TRUE(common::UnpackScreen(packed, image)) << "screen " << n;
    // Unpacking alone would accept any encoding that gives the same picture. Packing again and
    // comparing bytes also ties the file to the exact encoding PackScreen chooses.
    EXPECT_EQ(common::PackScreen(image), std::vector<uint8_t>(packed.begin(), packed.end())) << "screen " << n;
    at += packed.size();
  }
}

TEST(ScreenFile, PacksABlankScreenIntoSeventeenBytesAHalf) {
  common::ScreenImage blank{};
  // An image alternates character and attribute for its 2000 cells: even bytes hold the
  // characters, odd bytes the attributes.
  for (size_t cell = 0; cell < 2000; ++cell) {
    blank[cell * 2] = ' ';
    blank[cell * 2 + 1] = 7;
  }
  // FFh and a count repeat the byte before them. One blank, seven repeats of 255 and one of D6h =
  // 214 give 1 + 1785 + 214 = 2000 cells, in 1 + 14 + 2 = 17 bytes.
  std::vector<uint8_t> half = {0x20};
  for (int i = 0; i < 7; ++i) half.insert(half.end(), {0xFF, 0xFF});
  half.insert(half.end(), {0xFF, 0xD6});
  std::vector<uint8_t> expected = half;
  expected.push_back(0x07);
  // All characters are packed first, then all attributes. The attribute half differs only in its
  // first byte, 07h, so the repeats are taken over without the leading 20h.
  expected.insert(expected.end(), half.begin() + 1, half.end());
  EXPECT_EQ(common::PackScreen(blank), expected);

  blank[0] = 0xFF;  // one FFh character cell
  std::vector<uint8_t> packed = common::PackScreen(blank);
  // Since FFh introduces a repeat, a real FFh is written as FFh 00h. The blanks after it then
  // start again with one 20h and its repeats.
  EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 5), (std::vector<uint8_t>{0xFF, 0x00, 0x20, 0xFF, 0xFF}));
}

TEST(ScreenFile, CategoryNamesAreWrittenIntoTheInvoiceScreenAndTheIncomeTotals) {
  Session session;
  control_test::WriteDataDirectory(session);
  std::string cnf = "MIRO-PLUS 3.6\r\n";
  const char* names[] = {"FOOD", "A VERY LONG NAME", "", "", "", "", "", "", "", "", "PARTS & LABOR"};
  for (int line = 2; line <= 64; ++line) {
    if (line <= 12) {
      cnf += names[line - 2];
    } else if (line == 58) {
      cnf += "freight";
    } else if (line == 61) {
      cnf += "GST";
    }
    cnf += "\r\n";
  }
  session.dir.Write("KV.CNF", cnf);
  std::vector<std::string> invoice, totals;
  int taxNameAttr = 0, categoryAttr = 0;
  session.Run([&] {
    control::ResetReportState();
    // Settings are loaded before the screens because LoadScreens writes the names into the images.
    control::LoadReportSettings("");
    control::LoadScreens();
    control::ShowScreen(1);
    // Copied while screen 1 is up, as ShowScreen(8) draws over it.
    for (int row = 1; row <= 25; ++row) invoice.push_back(session.host.Chars(row, 1));
    taxNameAttr = session.host.Attr(15, 51);
    categoryAttr = session.host.Attr(12, 3);
    control::ShowScreen(8);
    for (int row = 1; row <= 25; ++row) totals.push_back(session.host.Chars(row, 1));
  });
  // Rows and columns count from 1 here, as on the screen.
  auto at = [](const std::vector<std::string>& rows, int row, int col, size_t length) {
    return rows[static_cast<size_t>(row - 1)].substr(static_cast<size_t>(col - 1), length);
  };
  // Eleven places for the name and its dots, then the colon: "Food" takes 4 and 7 dots follow. The
  // right-hand column is wider and in capitals: "PARTS & LABOR" takes 13 of 16 places, so 3 dots
  // follow.
  EXPECT_EQ(at(invoice, 12, 3, 12), "Food.......:");
  EXPECT_EQ(at(invoice, 12, 27, 12), "...........:") << "an empty name is all dots";
  EXPECT_EQ(at(invoice, 13, 3, 12), "A Very Long:") << "cut to 11 characters";
  EXPECT_EQ(at(invoice, 12, 51, 17), "PARTS & LABOR...:");
  EXPECT_EQ(at(invoice, 13, 51, 17), "FREIGHT.........:");
  EXPECT_EQ(at(invoice, 14, 51, 16), "SUB TOTAL......:");
  EXPECT_EQ(at(invoice, 15, 51, 16), "GST............:");
  EXPECT_EQ(taxNameAttr, 23);
  EXPECT_EQ(categoryAttr, 0x17);
  EXPECT_EQ(at(totals, 10, 3, 4), "Food");
  EXPECT_EQ(at(totals, 12, 3, 16), "A Very Long Name");
  EXPECT_EQ(at(totals, 10, 55, 13), "Parts & Labor");
  EXPECT_EQ(at(totals, 12, 55, 7), "Freight");
}

// A screen file loaded again shows what it now holds: an image is taken over from the last load
// only when its packed bytes are the same.
TEST(ScreenFile, AFileChangedBetweenLoadsIsShownAsItNowIs) {
  Session session;
  control_test::WriteDataDirectory(session);
  const std::string original = control_test::ScreenFileBytes();
  std::string changed = original;
  // An FFh here would be the start of a pair, and replacing it alone would change the meaning of
  // the bytes after it.
  ASSERT_NE(static_cast<uint8_t>(changed[932]), 0xFF) << "screen 2 begins with a character of its own";
  changed[932] = changed[932] == 'Q' ? 'R' : 'Q';  // the first character of screen 2
  std::vector<std::string> shown;
  // The original comes a third time to show that the changed image does not linger once the first
  // bytes are back.
  for (const std::string& file : {original, changed, original}) {
    session.dir.Write("SCREENS.OVL", file);
    session.Run([&] {
      control::ResetReportState();
      control::LoadReportSettings("");
      control::LoadScreens();
      control::ShowScreen(2);
      shown.push_back(session.host.ScreenText());
    });
  }
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_NE(shown[1], shown[0]);
  EXPECT_EQ(shown[1][0], changed[932]);
  EXPECT_EQ(shown[2], shown[0]);
}

TEST(ScreenFile, RectangleScreensChangeOnlyTheirRectangle) {
  Session session;
  control_test::WriteDataDirectory(session);
  for (int n = 11; n <= 16; ++n) {
    const control::ScreenArea& area = control::kScreenAreas[static_cast<size_t>(n - 1)];
    std::string before, after;
    bool outsideKept = true, insideChanged = false;
    session.Run([&] {
      control::ResetReportState();
      control::LoadReportSettings("");
      control::LoadScreens();
      common::SetColors(7, 0);
      common::ClearScreen();
      // Every cell gets the same character and colour, so one that the screen writes differently
      // stands out.
      for (int row = 1; row <= 25; ++row) common::PrintAt(std::string(80, '\xB0'), row, 1, 0x4A);  // a pattern
      control::ShowScreen(n);
      for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
          // The edges of the area belong to it on all four sides.
          bool inside = row >= area.top && row <= area.bottom && col >= area.left && col <= area.right;
          bool same = session.host.CharAt(row, col) == 0xB0 && session.host.Attr(row, col) == 0x4A;
          if (!inside && !same) outsideKept = false;
          // One changed cell is enough, since a screen may well leave others looking like the
          // pattern.
          if (inside && !same) insideChanged = true;
        }
      }
    });
    EXPECT_TRUE(outsideKept) << "screen " << n;
    EXPECT_TRUE(insideChanged) << "screen " << n;
  }
}

TEST(ScreenFile, ThePopUpIsTakenAwayWithScreen100) {
  Session session;
  control_test::WriteDataDirectory(session);
  std::string under, withPopUp, after;
  int cursorRow = 0, cursorCol = 0;
  session.Run([&] {
    control::ResetReportState();
    control::LoadReportSettings("");
    control::LoadScreens();
    control::ShowScreen(2);
    common::Locate(21, 61);
    under = session.host.ScreenText();
    control::ShowScreen(4);
    withPopUp = session.host.ScreenText();
    // Moves the cursor away from 21, 61, so that finding it there again proves that screen 100 put
    // it back.
    common::Locate(3, 3);
    control::ShowScreen(100);
    after = session.host.ScreenText();
    cursorRow = common::CursorRow();
    cursorCol = common::CursorCol();
  });
  EXPECT_NE(withPopUp, under);
  EXPECT_NE(withPopUp.find("E R R O R"), std::string::npos);
  EXPECT_EQ(after, under);
  EXPECT_EQ(cursorRow, 21);
  EXPECT_EQ(cursorCol, 61);
}

TEST(ScreenFile, AMissingShortOrDamagedFileEndsTheProgramWithItsMessage) {
  std::string damaged = control_test::ScreenFileBytes();
  // Screen 2 starts at 932 and is 1013 bytes long, so its last pair lies at 1943 and 1944. The
  // file keeps its full length, which means only unpacking can notice the damage.
  damaged[932 + 1013 - 2] = '\xFF';  // the last pair of screen 2 becomes a repeat past the image
  damaged[932 + 1013 - 1] = '\xFE';
  const struct {
    const char* name;
    bool present;
    std::string bytes;
  } kCases[] = {
      {"missing", false, ""},
      {"one byte short", true, control_test::ScreenFileBytes().substr(0, 10956)},
      {"damaged", true, damaged},
  };
  for (const auto& c : kCases) {
    Session session;
    control_test::WriteDataDirectory(session);
    control_test::WriteHandOff(session, "MENU");
    if (c.present) {
      session.dir.Write("SCREENS.OVL", c.bytes);
    } else {
      // WriteDataDirectory has already supplied a screen file, so the missing case must delete it.
      std::remove(session.dir.File("SCREENS.OVL").c_str());
    }
    // The snapshot catches the message while it waits, and the x then answers it.
    session.host.Type("{Snap}x");
    int status = session.Run(control::ReportMain);
    ASSERT_EQ(session.host.snapshots.size(), 1u) << c.name;
    const std::string& shown = session.host.snapshots[0];
    EXPECT_NE(shown.find("MISSING OR CORRUPT FILE - \"SCREENS.OVL\""), std::string::npos) << c.name;
    EXPECT_NE(shown.find("(Unable To Load SCREENS.OVL File)"), std::string::npos) << c.name;
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_TRUE(session.host.startedProgram.empty()) << c.name;
    EXPECT_FALSE(session.dir.Exists("CUSTNAME.NDX")) << c.name << ": no data file was opened";
  }
}

}  // namespace
