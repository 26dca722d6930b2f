// Where the printer's form lies on a PDF page. All lengths in PDF points (1/72 inch).
//
// The form is the printer's 8 x 11 inch print area (print_stream.h): 66 lines of 80 pica or 137
// condensed characters. On a sheet it is placed inside the printable area that the margins leave
// (at least 5 mm on every side, the strip most laser and ink-jet printers cannot print), scaled
// evenly (never enlarged) so that it fits whole, and centred there:
//   paper    sheet (pt)          scale with the default margins of 1/4 inch (18 pt)
//   letter   612.00 x 792.00     0.9545  (the 11 inches of the form are the sheet's height)
//   a4       595.28 x 841.89     0.9710  (the 8 inches of the form are wider than the area)
//   legal    612.00 x 1008.00    1
//   a5       419.53 x 595.28     0.6656
// Lines:      12 pt x scale apart (6 lines per inch at scale 1); line n (from 0) has its top at
//             top + 12 n x scale and its baseline 9.5 pt x scale below that, so the box characters
//             of the font join line to line.
// Characters: DejaVu Sans Mono, 12 pt x scale high, drawn in the cell the stream gives it:
//   pica        7.20 pt a character (10 per inch), the font at 12 pt
//   condensed   4.204 pt a character (137 in 8 inches, 17.1 per inch), the font narrowed to 58.4%
//   double      twice the width of the pitch in use, the same height
// Each character is placed at its own cell's left edge, so nothing drifts along a line whatever
// the font's own advance is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/kvprint/print_stream.h"

namespace kvprint {

// A sheet of paper by name, as the system's paper setting and CUPS name them.
struct Paper {
  std::string name;  // "letter", "a4", ...
  double width = 612.0;
  double height = 792.0;
};

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr double kMinimumMargin = 5.0 * kPointsPerMillimetre;
constexpr double kDefaultMargin = 18.0;  // 1/4 inch
constexpr double kFormWidth = 8.0 * 72.0;
constexpr double kFormHeight = 11.0 * 72.0;

struct PageModel {
  double width = 612.0;
  double height = 792.0;
  double left = 0.0;
  double top = 0.0;
  double scale = 1.0;
  static constexpr double kLinePitch = 12.0;
  static constexpr double kBaseline = 9.5;
  static constexpr double kFontSize = 12.0;
  static constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

  double X(int units) const { return left + units * kPointsPerUnit * scale; }
  double Baseline(int line) const { return top + (line * kLinePitch + kBaseline) * scale; }
  double LinePitch() const { return kLinePitch * scale; }
};

// The form on a sheet with margins of `margin` points on every side.
PageModel PageModelFor(const Paper& paper, double margin = kDefaultMargin);

Paper Letter();
// One of the known sheets by name ("letter", "A4", ...; any case); nothing for another name.
std::optional<Paper> PaperNamed(std::string_view name);
// The known names, for a message: "letter, a4, legal, a5".
std::string KnownPaperNames();
// A sheet of this size when it is one of the known ones (within a millimetre), else a sheet of
// its own named after its size.
Paper PaperOfSize(double width, double height);

// A length as the command line gives it: a number with "mm" (the default), "in" or "pt".
std::optional<double> LengthInPoints(std::string_view text);

}  // namespace kvprint
