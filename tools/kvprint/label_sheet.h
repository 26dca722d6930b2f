// Label sheets: the one-across labels of a labels run (six printed lines each, 1 inch of the
// continuous form) laid out on a sheet of labels, row by row, left to right.
//
// The sheets, in PDF points (1/72 inch), the first label's top left corner at (left, top), the
// next one across pitchX further, the next row down pitchY further:
//   name       paper    across x down  label            left    top     pitchX  pitchY
//   letter-30  letter   3 x 10         189 x 72         13.50   36.00   198.00  72.00
//              (2 5/8 x 1 inch labels, 3/16 inch side and 1/2 inch top margins)
//   a4-21      a4       3 x 7          180 x 108        20.44   42.95   187.20  108.00
//              (63.5 x 38.1 mm labels, 7.2 mm side and 15.15 mm top margins)
// A label is the next six lines of the form (lines 1-6, 7-12, ... of each page; a form feed starts
// the next page at line 1); six empty lines are no label. Its characters keep their places
// relative to each other, the first column of the label at the label's left edge plus a padding of
// 6 pt, the lines centred from top to bottom, all of it scaled evenly so that 30 pica characters
// fill the width inside the padding, or less where a line is longer or the lines taller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kvprint/job_renderer.h"
#include "tools/kvprint/page_model.h"

namespace kvprint {

struct LabelSheet {
  std::string name;
  Paper paper;
  int across = 3;
  int down = 10;
  double labelWidth = 0, labelHeight = 0;
  double left = 0, top = 0;
  double pitchX = 0, pitchY = 0;

  int PerSheet() const { return across * down; }
  // The top left corner of label n (from 0) of a sheet.
  double LabelLeft(int n) const { return left + (n % across) * pitchX; }
  double LabelTop(int n) const { return top + (n / across) * pitchY; }
};

constexpr int kLabelLines = 6;
constexpr double kLabelPadding = 6.0;
constexpr int kLabelCharacters = 30;

std::optional<LabelSheet> LabelSheetNamed(std::string_view name);
// "letter-30, a4-21".
std::string KnownLabelSheets();

class LabelSheetRenderer : public Renderer {
 public:
  LabelSheetRenderer(std::shared_ptr<PrinterFont> font, LabelSheet sheet, PdfDocument::Writer writer,
                     const std::string& title = {});

  void Feed(std::string_view bytes) override { stream_.Feed(bytes); }
  bool Finish() override;
  int Labels() const { return labels_; }

 private:
  void TakePage(const Page& page);
  void PlaceLabel(std::span<const std::vector<Cell>> lines);

  LabelSheet sheet_;
  PdfDocument document_;
  PrintStream stream_;
  int labels_ = 0;     // placed so far
  int onSheet_ = 0;    // on the sheet in progress
};

}  // namespace kvprint
