/*
 * Works out how the print area is scaled and centred on a sheet, and turns paper names, sizes and
 * typed lengths into values in points. One small table answers the lookups by name and by size,
 * and its first entry doubles as the default sheet. Nothing here keeps state, so the functions can
 * be called in any order.
 */
#include "tools/kvprint/page_model.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kvprint {
namespace {

struct KnownPaper {
  const char* name;
  double width;
  double height;
};

// Letter, the default, first.
constexpr std::array<KnownPaper, 4> kPapers = {{
    {"letter", 612.0, 792.0},
    {"a4", 595.28, 841.89},
    {"legal", 612.0, 1008.0},
    {"a5", 419.53, 595.28},
}};

Paper Of(const KnownPaper& paper) { return Paper{paper.name, paper.width, paper.height}; }

std::string Lower(std::string_view text) {
  std::string lower;
  // tolower is undefined for a negative char, hence the step through unsigned char.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

PageModel PageModelFor(const Paper& paper, double margin) {
  PageModel model;
  model.width = paper.width;
  model.height = paper.height;
  // Margins that use up the sheet leave 1 point, so the scale stays above zero. Letter with 18 pt:
  // the width gives 576 / 576 = 1, the height 756 / 792 = 0.9545; the smaller is used and top
  // becomes 18.
  const double areaWidth = std::max(1.0, paper.width - 2 * margin);
  const double areaHeight = std::max(1.0, paper.height - 2 * margin);
  model.scale = std::min({1.0, areaWidth / kFormWidth, areaHeight / kFormHeight});
  model.left = (paper.width - kFormWidth * model.scale) / 2.0;
  model.top = (paper.height - kFormHeight * model.scale) / 2.0;
  return model;
}

Paper Letter() { return Of(kPapers[0]); }

std::optional<Paper> PaperNamed(std::string_view name) {
  const std::string lower = Lower(name);
  for (const KnownPaper& paper : kPapers) {
    if (lower == paper.name) return Of(paper);
  }
  return std::nullopt;
}

std::string KnownPaperNames() {
  std::string names;
  for (const KnownPaper& paper : kPapers) names += (names.empty() ? "" : ", ") + std::string(paper.name);
  return names;
}

Paper PaperOfSize(double width, double height) {
  for (const KnownPaper& paper : kPapers) {
    if (std::abs(paper.width - width) < kPointsPerMillimetre && std::abs(paper.height - height) < kPointsPerMillimetre) {
      return Of(paper);
    }
  }
  char name[64];
  std::snprintf(name, sizeof name, "%.0fx%.0fmm", width / kPointsPerMillimetre, height / kPointsPerMillimetre);
  return Paper{name, width, height};
}

std::optional<double> LengthInPoints(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no blanks, and it accepts "inf", which isfinite turns away. What follows the
  // number must be exactly a unit: "0.5in" gives 36, "10 mm" nothing.
  if (error != std::errc{} || !std::isfinite(value) || value < 0) return std::nullopt;
  const std::string unit = Lower(std::string_view(end, static_cast<size_t>(text.data() + text.size() - end)));
  if (unit.empty() || unit == "mm") return value * kPointsPerMillimetre;
  if (unit == "in") return value * 72.0;
  if (unit == "pt") return value;
  return std::nullopt;
}

}  // namespace kvprint
