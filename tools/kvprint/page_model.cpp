#include "tools/kvprint/page_model.h"

#include <cctype>
#include <string>

namespace kvprint {
namespace {

constexpr double kFormWidth = 8.0 * 72.0;
constexpr double kFormHeight = kLinesPerPage * PageModel::kLinePitch;

PageModel Centred(double width, double height) {
  PageModel model;
  model.width = width;
  model.height = height;
  model.left = (width - kFormWidth) / 2.0;
  model.top = (height - kFormHeight) / 2.0;
  return model;
}

}  // namespace

PageModel PageModelFor(Paper paper) {
  switch (paper) {
    case Paper::kA4:
      return Centred(595.28, 841.89);
    case Paper::kLetter:
      break;
  }
  return Centred(612.0, 792.0);
}

std::optional<Paper> PaperNamed(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "letter") return Paper::kLetter;
  if (lower == "a4") return Paper::kA4;
  return std::nullopt;
}

}  // namespace kvprint
