/*
 * Draws pages of character cells as text through cairo, which hands the PDF's bytes to the
 * caller's writer. The constructor prepares a glyph and a UTF-8 text for each of the 256 byte
 * values; DrawLines looks cells up there and places each glyph by its own x. Fonts are made once
 * per scale, stretched so that a character fills its cell. EndSheet closes a sheet after its lines
 * are drawn, and Finish writes the end of the document and tells whether anything failed.
 */
#include "tools/kvprint/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <vector>

#include "platform/cp437.h"

namespace kvprint {
namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

}  // namespace

// Fontconfig answers a request for a missing font with its nearest match, so the family found is
// compared with the one asked for; without that, another typeface could slip in.
std::shared_ptr<PrinterFont> PrinterFont::Load(std::string& error) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  if (pattern == nullptr) {
    error = "fontconfig cannot be used";
    return nullptr;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  if (match == nullptr || FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch ||
      ::strcasecmp(reinterpret_cast<const char*>(family), kFamily) != 0) {
    if (match != nullptr) FcPatternDestroy(match);
    error = std::string("the font ") + kFamily + " is not installed (Debian package fonts-dejavu-core)";
    return nullptr;
  }
  // cairo keeps what it needs of the pattern, so it is freed at once. On failure cairo returns an
  // error face, not null, which is why the status is checked.
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    error = std::string("the font ") + kFamily + " cannot be loaded";
    return nullptr;
  }
  return std::make_shared<PrinterFont>(Key{}, face);
}

PrinterFont::~PrinterFont() { cairo_font_face_destroy(face_); }

// The order of the modes must match the widths listed in FontsAt, whose array they index.
PdfDocument::Mode PdfDocument::ModeOf(const Cell& cell) {
  if (cell.doubleWidth) return cell.condensed ? kDoubleCondensed : kDoublePica;
  return cell.condensed ? kCondensed : kPica;
}

// cairo calls this with the document as closure. After one failure the writer is not called again,
// so no later piece can follow a gap.
cairo_status_t PdfDocument::WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* document = static_cast<PdfDocument*>(closure);
  if (document->writeFailed_ ||
      !document->writer_(std::string_view(reinterpret_cast<const char*>(data), length))) {
    document->writeFailed_ = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

PdfDocument::PdfDocument(std::shared_ptr<PrinterFont> font, const PageModel& model, Writer writer,
                         const std::string& title)
    : font_(std::move(font)), model_(model), writer_(std::move(writer)) {
  surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::WriteBytes, this, model_.width, model_.height);
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "kvprint");
  if (!title.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_ = cairo_create(surface_);

  options_ = cairo_font_options_create();
  // Hinted metrics would be rounded, which at 1 pt would spoil the measurement below.
  cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);

  // The font's own advance at 1 pt, so that each pitch's font is exactly as wide as its cell and
  // the horizontal box lines join.
  cairo_matrix_t unit;
  cairo_matrix_init_scale(&unit, 1.0, 1.0);
  cairo_scaled_font_t* measure = cairo_scaled_font_create(font_->Face(), &unit, &identity, options_);
  cairo_text_extents_t extents{};
  cairo_scaled_font_text_extents(measure, "M", &extents);
  advance_ = extents.x_advance > 0 ? extents.x_advance : 0.6;

  for (int byte = 0; byte < 256; ++byte) {
    std::string& text = utf8_[static_cast<size_t>(byte)];
    platform::AppendUtf8(text, platform::Cp437ToUnicode(static_cast<uint8_t>(byte)));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // A character that does not map to exactly one glyph keeps index 0, the font's missing-glyph
    // shape. glyphs starts null so that cairo allocates the array.
    if (cairo_scaled_font_text_to_glyphs(measure, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1) {
      glyphIndex_[static_cast<size_t>(byte)] = glyphs[0].index;
    }
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(measure);
  cairo_set_source_rgb(cairo_, 0, 0, 0);
}

PdfDocument::~PdfDocument() {
  // Finish comes first because it still needs writer_ and the surface. Its result is lost here, so
  // a caller who must know whether the PDF is whole calls Finish itself.
  Finish();
  for (auto& [scale, fonts] : fonts_) {
    for (cairo_scaled_font_t* font : fonts) cairo_scaled_font_destroy(font);
  }
  cairo_font_options_destroy(options_);
  cairo_destroy(cairo_);
  cairo_surface_destroy(surface_);
}

const PdfDocument::Fonts& PdfDocument::FontsAt(double scale) {
  // The scale is compared exactly. The reference returned holds only until a new scale is added,
  // since the vector may then move its elements.
  for (const auto& [made, fonts] : fonts_) {
    if (made == scale) return fonts;
  }
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  const std::array<int, kModes> units = {kPicaUnits, kCondensedUnits, 2 * kPicaUnits, 2 * kCondensedUnits};
  Fonts fonts{};
  for (size_t mode = 0; mode < kModes; ++mode) {
    cairo_matrix_t size;
    // Width and height are scaled apart. With an advance of 0.6, a pica cell of 7.2 pt at scale 1
    // gives a width factor of 12 and a condensed one of 4.204 pt about 7, while the height stays
    // 12.
    cairo_matrix_init_scale(&size, units[mode] * PageModel::kPointsPerUnit * scale / advance_,
                            PageModel::kFontSize * scale);
    fonts[mode] = cairo_scaled_font_create(font_->Face(), &size, &identity, options_);
  }
  fonts_.emplace_back(scale, fonts);
  return fonts_.back().second;
}

void PdfDocument::DrawLines(std::span<const std::vector<Cell>> lines, double left, double top, double scale) {
  const Fonts& fonts = FontsAt(scale);
  const double unit = PageModel::kPointsPerUnit * scale;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  std::string text;
  for (size_t line = 0; line < lines.size(); ++line) {
    const std::vector<Cell>& cells = lines[line];
    const double baseline = top + (static_cast<double>(line) * PageModel::kLinePitch + PageModel::kBaseline) * scale;
    size_t i = 0;
    while (i < cells.size()) {
      // A run of characters in one mode: one text operation of the page.
      const Mode mode = ModeOf(cells[i]);
      glyphs.clear();
      clusters.clear();
      text.clear();
      for (; i < cells.size() && ModeOf(cells[i]) == mode; ++i) {
        const Cell& cell = cells[i];
        // A blank needs no glyph: the next cell carries its own x, so the gap appears by itself
        // and the run goes on.
        if (cell.byte == ' ') continue;
        const std::string& character = utf8_[cell.byte];
        glyphs.push_back(cairo_glyph_t{glyphIndex_[cell.byte], left + cell.x * unit, baseline});
        // One cluster ties this character's UTF-8 bytes to one glyph; the cluster lengths must add
        // up to the text's, or cairo refuses the call.
        clusters.push_back(cairo_text_cluster_t{static_cast<int>(character.size()), 1});
        text += character;
      }
      if (glyphs.empty()) continue;
      cairo_set_scaled_font(cairo_, fonts[mode]);
      cairo_show_text_glyphs(cairo_, text.data(), static_cast<int>(text.size()), glyphs.data(),
                             static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                             cairo_text_cluster_flags_t{});
    }
  }
}

void PdfDocument::EndSheet() { cairo_show_page(cairo_); }

void PdfDocument::DrawPage(const Page& page) {
  DrawLines(page.lines, model_.left, model_.top, model_.scale);
  EndSheet();
}

// A second call only reports the result again. Drawing errors stay in the context and output
// errors in the surface, so both are checked along with the writer's own flag.
bool PdfDocument::Finish() {
  if (!finished_) {
    finished_ = true;
    cairo_surface_finish(surface_);
  }
  return !writeFailed_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
         cairo_status(cairo_) == CAIRO_STATUS_SUCCESS;
}

}  // namespace kvprint
