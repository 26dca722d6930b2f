// A PDF document of printed pages (page_model.h), drawn by cairo and written out through a byte
// writer as each page ends, so that a job of any length needs the memory of one page.
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "tools/kvprint/page_model.h"
#include "tools/kvprint/print_stream.h"

namespace kvprint {

// The printer's typeface, found through fontconfig once per run.
class PrinterFont {
  // Only Load makes a font (the key keeps the constructor to it, yet lets make_shared call it).
  class Key {
    friend class PrinterFont;
    Key() = default;
  };

 public:
  // DejaVu Sans Mono; nothing (and why in error) when fontconfig has no such font.
  static std::shared_ptr<PrinterFont> Load(std::string& error);
  PrinterFont(Key, cairo_font_face_t* face) : face_(face) {}
  ~PrinterFont();
  PrinterFont(const PrinterFont&) = delete;
  PrinterFont& operator=(const PrinterFont&) = delete;

  cairo_font_face_t* Face() const { return face_; }

 private:
  cairo_font_face_t* face_;
};

class PdfDocument {
 public:
  // Takes the PDF's bytes in pieces; false when they could not be written.
  using Writer = std::function<bool(std::string_view)>;

  // title: the document's title (UTF-8), "" for none.
  PdfDocument(std::shared_ptr<PrinterFont> font, const PageModel& model, Writer writer, const std::string& title = {});
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The printed page on a sheet of its own, where the page model puts it.
  void DrawPage(const Page& page);
  // Lines of the form drawn on the sheet in progress: the top of the first at (left, top), the
  // carriage's left margin at left, every length times scale.
  void DrawLines(std::span<const std::vector<Cell>> lines, double left, double top, double scale);
  // The sheet in progress is done; the next lines go on a new one.
  void EndSheet();
  // Writes the rest of the document; true when every byte of it was written.
  bool Finish();

 private:
  enum Mode : size_t { kPica, kCondensed, kDoublePica, kDoubleCondensed, kModes };
  static Mode ModeOf(const Cell& cell);
  using Fonts = std::array<cairo_scaled_font_t*, kModes>;
  // The four pitches' fonts at a scale (made once for each scale).
  const Fonts& FontsAt(double scale);
  static cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length);

  std::shared_ptr<PrinterFont> font_;
  PageModel model_;
  Writer writer_;
  bool writeFailed_ = false;
  bool finished_ = false;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
  cairo_font_options_t* options_ = nullptr;
  double advance_ = 0.6;  // the font's own advance at 1 pt
  std::vector<std::pair<double, Fonts>> fonts_;
  std::array<unsigned long, 256> glyphIndex_{};  // the font's glyph of each code page 437 byte
  std::array<std::string, 256> utf8_{};          // the same character as text, for copy and search
};

}  // namespace kvprint
