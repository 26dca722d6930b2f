// The screen image file SCREENS.OVL: 17 packed screen images back to back, no header, no padding.
//
// Each packed image holds the 2,000 characters of an 80 x 25 screen in screen order, then its
// 2,000 attributes, each half packed on its own (common::PackScreen). Every image has a fixed packed
// length, and each is shown either whole or in one rectangle of the screen; a rectangle is filled
// from the first cells of its image, row after row, so those images hold the rectangle's cells at
// their start.
//
//   screen  length  shown                       used for
//   1        932    whole, cursor hidden        invoice screen
//   2       1013    whole                       main menu
//   3        732    whole                       about the reports program
//   4        310    rows 6-17, columns 21-65    error pop-up (saved and restored: screen 100)
//   5        670    whole                       the data files and their backups
//   6        734    whole                       customer card
//   7        698    whole                       income menu
//   8        643    whole                       income totals
//   9        720    whole                       print menu
//   10       798    whole                       ledger menu
//   11       295    rows 7-17, columns 10-72    notice panel
//   12       750    rows 7-25, columns 3-77     reports overview panel
//   13        52    rows 6-10, columns 19-48    blank customer area of the invoice screen
//   14       225    rows 1-8, columns 19-63     title banner
//   15       177    rows 11-17, columns 7-75    message panel
//   16       448    rows 4-15, columns 11-78    blank card area of the customer card
//   17      1760    whole, saved and restored   help screen
#pragma once

#include <array>

namespace control {

inline constexpr const char* kScreenFile = "SCREENS.OVL";
inline constexpr int kScreenCount = 17;
inline constexpr int kScreenFileLength = 10957;

inline constexpr std::array<int, kScreenCount> kScreenLengths = {932, 1013, 732, 310, 670, 734, 698, 643, 720,
                                                                 798, 295,  750, 52,  225, 177, 448, 1760};

// The part of the screen an image is shown in (rows and columns from 1, both ends included).
struct ScreenArea {
  int top = 1, left = 1, bottom = 25, right = 80;
  bool Whole() const { return top == 1 && left == 1 && bottom == 25 && right == 80; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

inline constexpr std::array<ScreenArea, kScreenCount> kScreenAreas = {{
    {1, 1, 25, 80},  {1, 1, 25, 80},   {1, 1, 25, 80}, {6, 21, 17, 65},  {1, 1, 25, 80},  {1, 1, 25, 80},
    {1, 1, 25, 80},  {1, 1, 25, 80},   {1, 1, 25, 80}, {1, 1, 25, 80},   {7, 10, 17, 72}, {7, 3, 25, 77},
    {6, 19, 10, 48}, {1, 19, 8, 63},   {11, 7, 17, 75}, {4, 11, 15, 78}, {1, 1, 25, 80},
}};

}  // namespace control
