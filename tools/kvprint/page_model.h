// Where the printer's form lies on a PDF page. All lengths in PDF points (1/72 inch).
//
// The form is the printer's 8 x 11 inch print area (print_stream.h), centred on the sheet:
//   paper    sheet (pt)          left margin   top margin
//   letter   612.00 x 792.00     18.00         0.00     (the default; 11 inches are the sheet's height)
//   a4       595.28 x 841.89      9.64         28.94
// Lines:      12 pt apart (6 lines per inch); line n (from 0) has its top at top margin + 12 n and
//             its baseline 9.5 pt below that, so the box characters of the font join line to line.
// Characters: DejaVu Sans Mono, 12 pt high, drawn in the cell the stream gives it:
//   pica        7.20 pt a character (10 per inch), the font at 12 pt
//   condensed   4.204 pt a character (137 in 8 inches, 17.1 per inch), the font narrowed to 58.4%
//   double      twice the width of the pitch in use, the same height
// Each character is placed at its own cell's left edge, so nothing drifts along a line whatever
// the font's own advance is.
#pragma once

#include <optional>
#include <string_view>

#include "tools/kvprint/print_stream.h"

namespace kvprint {

enum class Paper { kLetter, kA4 };

struct PageModel {
  double width = 612.0;
  double height = 792.0;
  double left = 18.0;
  double top = 0.0;
  static constexpr double kLinePitch = 12.0;
  static constexpr double kBaseline = 9.5;
  static constexpr double kFontSize = 12.0;
  static constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

  double X(int units) const { return left + units * kPointsPerUnit; }
  double Baseline(int line) const { return top + line * kLinePitch + kBaseline; }
};

PageModel PageModelFor(Paper paper);
// "letter" or "a4", in any case; nothing for another name.
std::optional<Paper> PaperNamed(std::string_view name);

}  // namespace kvprint
