/*
 * Cuts printed pages into labels and draws them at successive places of a label sheet. Feed passes
 * bytes to a PrintStream, which calls TakePage with each page; TakePage hands the groups that hold
 * cells to PlaceLabel, which scales and draws them. Finish must come last, since it ends the
 * stream and then the sheet in progress.
 */
#include "tools/kvprint/label_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvprint {
namespace {

LabelSheet Letter30() {
  return LabelSheet{"letter-30", Letter(), 3, 10, 189.0, 72.0, 13.5, 36.0, 198.0, 72.0};
}

LabelSheet A421() {
  const double mm = kPointsPerMillimetre;
  return LabelSheet{"a4-21", *PaperNamed("a4"), 3, 7, 63.5 * mm, 38.1 * mm, 7.21 * mm, 15.15 * mm, 66.04 * mm,
                    38.1 * mm};
}

}  // namespace

std::optional<LabelSheet> LabelSheetNamed(std::string_view name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const LabelSheet& sheet : {Letter30(), A421()}) {
    if (lower == sheet.name) return sheet;
  }
  return std::nullopt;
}

std::string KnownLabelSheets() { return Letter30().name + ", " + A421().name; }

// sheet_ must stay declared before document_, whose page model is built from sheet_.paper.
LabelSheetRenderer::LabelSheetRenderer(std::shared_ptr<PrinterFont> font, LabelSheet sheet, PdfDocument::Writer writer,
                                       const std::string& title)
    : sheet_(std::move(sheet)),
      document_(std::move(font), PageModelFor(sheet_.paper), std::move(writer), title),
      stream_([this](const Page& page) { TakePage(page); }) {}

void LabelSheetRenderer::TakePage(const Page& page) {
  for (size_t first = 0; first + kLabelLines <= page.lines.size(); first += kLabelLines) {
    std::span<const std::vector<Cell>> lines(page.lines.data() + first, kLabelLines);
    if (std::any_of(lines.begin(), lines.end(), [](const std::vector<Cell>& line) { return !line.empty(); })) {
      PlaceLabel(lines);
    }
  }
}

void LabelSheetRenderer::PlaceLabel(std::span<const std::vector<Cell>> lines) {
  // Starting from opposite ends leaves maxX below minX if no printing character is found.
  int minX = kCarriageUnits, maxX = 0;
  size_t lastLine = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    for (const Cell& cell : lines[n]) {
      if (cell.byte == ' ') continue;
      minX = std::min<int>(minX, cell.x);
      maxX = std::max<int>(maxX, cell.x + cell.Units());
      lastLine = n;
    }
  }
  if (maxX <= minX) return;  // blanks only
  const double innerWidth = sheet_.labelWidth - 2 * kLabelPadding;
  const double innerHeight = sheet_.labelHeight - 2 * kLabelPadding;
  const double width = (maxX - minX) * PageModel::kPointsPerUnit;
  const double height = static_cast<double>(lastLine + 1) * PageModel::kLinePitch;
  // The first limit keeps short labels from growing larger than the common size.
  double scale = std::min({innerWidth / (kLabelCharacters * kPicaUnits * PageModel::kPointsPerUnit),
                           innerWidth / width, innerHeight / height});
  // Rounds down so the label still fits: on letter-30, 177 pt over 216 pt is 0.819, which becomes
  // 52/64 = 0.8125.
  scale = std::floor(scale * 64.0) / 64.0;  // a few sizes of the font for all labels

  const int n = onSheet_;
  // Subtracting the scaled minX moves the label's leftmost character to the padding.
  const double left = sheet_.LabelLeft(n) + kLabelPadding - minX * PageModel::kPointsPerUnit * scale;
  const double top = sheet_.LabelTop(n) + (sheet_.labelHeight - height * scale) / 2.0;
  document_.DrawLines(lines.subspan(0, lastLine + 1), left, top, scale);
  ++labels_;
  if (++onSheet_ == sheet_.PerSheet()) {
    document_.EndSheet();
    onSheet_ = 0;
  }
}

bool LabelSheetRenderer::Finish() {
  stream_.Finish();
  // A full sheet was already ended in PlaceLabel. A job without labels still gets one empty sheet.
  if (onSheet_ > 0 || labels_ == 0) document_.EndSheet();
  return document_.Finish();
}

}  // namespace kvprint
