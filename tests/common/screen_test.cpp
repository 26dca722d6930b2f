// Screen services: attributes, saved rectangles and the packed screen image form.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

TEST(MakeAttr, ForegroundBackgroundAndBlink) {
  // The low four bits of fg are the colour, bg counts in sixteens, and an fg of 16 or more adds
  // 128 for blinking: 31 on 4 gives 15 + 4 * 16 + 128 = 207.
  const struct {
    int fg, bg, attr;
  } kCases[] = {{7, 1, 23}, {31, 4, 207}, {15, 0, 15}, {0, 7, 112}, {16, 0, 128}};
  for (const auto& c : kCases) EXPECT_EQ(common::MakeAttr(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
}

TEST(ScreenRegion, SavesExactlyItsRectangleAndRestoresIt) {
  Session session;
  session.Run([] {
    // Each row gets its own letter and its own attribute, so a cell saved from or restored to the
    // wrong row shows up in both bytes.
    for (int row = 1; row <= 25; ++row) common::PrintAt(std::string(80, static_cast<char>('A' + row)), row, 1, row);
    common::ScreenRegion saved = common::SaveRegion(5, 10, 7, 20);
    // Rows 5 to 7 and columns 10 to 20, both ends included, are 3 * 11 = 33 cells of two bytes,
    // the character before its attribute.
    EXPECT_EQ(saved.cells.size(), 33u * 2);
    EXPECT_EQ(saved.cells[0], 'A' + 5);
    EXPECT_EQ(saved.cells[1], 5);
    // Only row 6 is wiped, over its full width, so the restore has to bring back columns 10 to 20
    // and leave columns 9 and 21 blank.
    common::PrintAt(std::string(80, ' '), 6, 1, 0);
    common::RestoreRegion(saved);
  });
  EXPECT_EQ(session.host.Chars(6, 10, 11), std::string(11, 'A' + 6));
  EXPECT_EQ(session.host.Chars(6, 9, 1), " ");   // outside the rectangle stays as it was
  EXPECT_EQ(session.host.Chars(6, 21, 1), " ");
}

TEST(ScreenRegion, RectangleFromTheStartOfAnImage) {
  Session session;
  session.Run([] {
    std::vector<uint8_t> cells;
    for (int i = 0; i < 6; ++i) {
      cells.push_back(static_cast<uint8_t>('a' + i));
      cells.push_back(30);
    }
    common::RestoreRegion(cells, 2, 5, 4, 6);  // 3 rows of 2 cells
  });
  EXPECT_EQ(session.host.Chars(2, 5, 2), "ab");
  EXPECT_EQ(session.host.Chars(3, 5, 2), "cd");
  EXPECT_EQ(session.host.Chars(4, 5, 2), "ef");
  EXPECT_EQ(session.host.Attr(4, 6), 30);
}

// The rectangle cell by cell, as the page lays cells out: a column past 80 is the next row's, and
// cells before or after the page are not there (saved as light-grey blanks, never written).
int ModelOffset(int row, int col) { return ((row - 1) * 80 + (col - 1)) * 2; }
// Both bytes of a cell must lie on the page, hence the test of offset + 1 as well.
bool OnPage(int offset) { return offset >= 0 && offset + 1 < platform::kPageBytes; }

TEST(ScreenRegion, RectanglesAtAndOffTheEdgesOfThePage) {
  // Row 3, column 81 has offset (2 * 80 + 80) * 2 = 480, the same as row 4, column 1. Rows 0 and
  // 26 and beyond fall off the page, and a bottom above the top or a right before the left makes
  // an empty rectangle.
  const struct {
    int top, left, bottom, right;
  } kCases[] = {{1, 1, 25, 80}, {0, 1, 2, 80}, {1, 0, 3, 5},  {24, 70, 27, 90}, {3, 75, 5, 84},
                {25, 1, 25, 80}, {-2, -5, 1, 3}, {5, 9, 4, 9}, {5, 9, 5, 8},    {12, 40, 12, 40}};
  for (const auto& c : kCases) {
    Session session;
    session.Run([&] {
      auto& page = platform::Current().Video();
      // The same column one row down differs by 160 * 7 + 1 = 1121, which is 97 modulo 256, so a
      // cell taken from a neighbouring row cannot pass unnoticed.
      for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 + i / 160);
      // A copy, because page is a reference to the live video memory that the calls below work on.
      const platform::VideoPage before = page;
      const common::ScreenRegion saved = common::SaveRegion(c.top, c.left, c.bottom, c.right);
      std::vector<uint8_t> expected;
      for (int row = c.top; row <= c.bottom; ++row) {
        for (int col = c.left; col <= c.right; ++col) {
          const int offset = ModelOffset(row, col);
          expected.push_back(OnPage(offset) ? before[static_cast<size_t>(offset)] : ' ');
          expected.push_back(OnPage(offset) ? before[static_cast<size_t>(offset) + 1] : 7);
        }
      }
      EXPECT_EQ(saved.cells, expected) << c.top << "," << c.left << "," << c.bottom << "," << c.right;

      // Put back from cells that run out part way through a row (an odd byte is no cell).
      std::vector<uint8_t> cells(expected.size() / 2 + 1);
      // There is one byte for each cell of the rectangle, plus one. For the whole page of 2,000
      // cells that is 2,001 bytes: 1,000 cells, ending half way through row 13, and an odd byte.
      for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(200 + i);
      platform::VideoPage model = page;
      size_t from = 0;
      for (int row = c.top; row <= c.bottom && from + 2 <= cells.size(); ++row) {
        // The step of from also runs after the continue below, so a cell off the page still uses
        // up its two source bytes and the cells after it keep their places.
        for (int col = c.left; col <= c.right && from + 2 <= cells.size(); ++col, from += 2) {
          const int offset = ModelOffset(row, col);
          if (!OnPage(offset)) continue;
          model[static_cast<size_t>(offset)] = cells[from];
          model[static_cast<size_t>(offset) + 1] = cells[from + 1];
        }
      }
      common::RestoreRegion(cells, c.top, c.left, c.bottom, c.right);
      EXPECT_TRUE(page == model) << c.top << "," << c.left << "," << c.bottom << "," << c.right;
    });
  }
}

TEST(RepeatAt, WritesAsPrintAtWouldWriteTheRepeatedText) {
  // The rows cover no repeats, a negative count, text running past column 80, a start at column 0,
  // and a row below the page.
  const struct {
    int count, row, col;
  } kCases[] = {{10, 3, 5}, {0, 3, 5}, {-4, 3, 5}, {30, 25, 60}, {5, 1, 0}, {5, 2, 0}, {90, 4, 1}, {3, 26, 1}};
  for (const auto& c : kCases) {
    Session session;
    session.Run([&] {
      auto& page = platform::Current().Video();
      page.fill(0);
      // The negative count is raised to 0 first; converted directly to size_t it would become a
      // huge length.
      common::PrintAt(std::string(static_cast<size_t>(std::max(c.count, 0)), 'x'), c.row, c.col, 33);
      const platform::VideoPage printed = page;
      page.fill(0);
      common::RepeatAt('x', c.count, c.row, c.col, 33);
      EXPECT_TRUE(page == printed) << c.count << " at " << c.row << "," << c.col;
    });
  }
}

common::ScreenImage BlankImage(uint8_t attr) {
  common::ScreenImage image{};
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = ' ';
    image[i + 1] = attr;
  }
  return image;
}

// The packed form holds all characters first, then all attributes. FFh and a count n repeat the
// byte before them n more times, so 1 + 7 * 255 + 214 (D6h) = 2,000 cells per half.
TEST(PackScreen, BlankScreenPacksToSeventeenBytesAHalf) {
  std::vector<uint8_t> half = {0x20};
  for (int i = 0; i < 7; ++i) {
    half.push_back(0xFF);
    half.push_back(0xFF);
  }
  half.push_back(0xFF);
  half.push_back(0xD6);
  std::vector<uint8_t> expected = half;
  expected.insert(expected.end(), half.begin(), half.end());
  // Index 17 is the first byte of the second half: the attribute 7 instead of the blank.
  expected[17] = 0x07;
  EXPECT_EQ(common::PackScreen(BlankImage(7)), expected);
}

TEST(PackScreen, LiteralFFAndShortRuns) {
  common::ScreenImage image = BlankImage(7);
  image[0] = 0xFF;              // a lone FFh character
  image[2] = 'A';               // then A, A (a run of two stays literal)
  image[4] = 'A';
  std::vector<uint8_t> packed = common::PackScreen(image);
  ASSERT_GE(packed.size(), 6u);
  // FFh marks a repeat, so a real FFh is written with a count of 0. The blank that follows the two
  // letters is the first byte of the next run.
  EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 5), (std::vector<uint8_t>{0xFF, 0x00, 'A', 'A', ' '}));
  common::ScreenImage back{};
  ASSERT_TRUE(common::UnpackScreen(packed, back));
  EXPECT_EQ(back, image);
}

TEST(PackScreen, RoundTripOfAVariedImage) {
  common::ScreenImage image{};
  // Neighbouring characters differ, so there are no runs to shorten, and FFh occurs among the
  // values: byte 474 gives 474 * 7 / 13 = 255.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 7 / 13) % 256);
  common::ScreenImage back{};
  ASSERT_TRUE(common::UnpackScreen(common::PackScreen(image), back));
  EXPECT_EQ(back, image);
}

TEST(UnpackScreen, DamagedBytesAreRefused) {
  // Dropping the last byte of this packing leaves an FFh without its count.
  std::vector<uint8_t> good = common::PackScreen(BlankImage(7));
  const struct {
    const char* name;
    std::vector<uint8_t> packed;
  } kCases[] = {
      {"empty", {}},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"repeat before any byte", {0xFF, 0x05}},
      {"half runs past 2,000 cells", [] {
         std::vector<uint8_t> p = {0x20};
         // One byte and eight repeats of 255 make 2,041 cells, 41 more than a half can hold.
         for (int i = 0; i < 8; ++i) {
           p.push_back(0xFF);
           p.push_back(0xFF);
         }
         return p;
       }()},
  };
  for (const auto& c : kCases) {
    common::ScreenImage image{};
    EXPECT_FALSE(common::UnpackScreen(c.packed, image)) << c.name;
  }
}

}  // namespace
