// Screen services: attributes, saved rectangles and the packed screen image form.
#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/session.h"

namespace {

using testing_support::Session;

TEST(MakeAttr, ForegroundBackgroundAndBlink) {
  const struct {
    int fg, bg, attr;
  } kCases[] = {{7, 1, 23}, {31, 4, 207}, {15, 0, 15}, {0, 7, 112}, {16, 0, 128}};
  for (const auto& c : kCases) EXPECT_EQ(common::MakeAttr(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
}

TEST(ScreenRegion, SavesExactlyItsRectangleAndRestoresIt) {
  Session session;
  session.Run([] {
    for (int row = 1; row <= 25; ++row) common::PrintAt(std::string(80, static_cast<char>('A' + row)), row, 1, row);
    common::ScreenRegion saved = common::SaveRegion(5, 10, 7, 20);
    EXPECT_EQ(saved.cells.size(), 33u * 2);
    EXPECT_EQ(saved.cells[0], 'A' + 5);
    EXPECT_EQ(saved.cells[1], 5);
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

common::ScreenImage BlankImage(uint8_t attr) {
  common::ScreenImage image{};
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = ' ';
    image[i + 1] = attr;
  }
  return image;
}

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
  EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + 5), (std::vector<uint8_t>{0xFF, 0x00, 'A', 'A', ' '}));
  common::ScreenImage back{};
  ASSERT_TRUE(common::UnpackScreen(packed, back));
  EXPECT_EQ(back, image);
}

TEST(PackScreen, RoundTripOfAVariedImage) {
  common::ScreenImage image{};
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>((i * 7 / 13) % 256);
  common::ScreenImage back{};
  ASSERT_TRUE(common::UnpackScreen(common::PackScreen(image), back));
  EXPECT_EQ(back, image);
}

TEST(UnpackScreen, DamagedBytesAreRefused) {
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
