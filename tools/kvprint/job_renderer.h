// One print job from its bytes to a PDF: the printer's reading of the stream (print_stream.h)
// handing each page to the PDF document as soon as the page ends, either as the printed page
// (JobRenderer) or as its labels laid out on a label sheet (label_sheet.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tools/kvprint/pdf_document.h"
#include "tools/kvprint/print_stream.h"

namespace kvprint {

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Feed(std::string_view bytes) = 0;
  // The job's last page and the end of the document; true when the whole PDF was written.
  virtual bool Finish() = 0;
};

class JobRenderer : public Renderer {
 public:
  JobRenderer(std::shared_ptr<PrinterFont> font, const PageModel& model, PdfDocument::Writer writer,
              const std::string& title = {})
      : document_(std::move(font), model, std::move(writer), title),
        stream_([this](const Page& page) { document_.DrawPage(page); }) {}

  void Feed(std::string_view bytes) override { stream_.Feed(bytes); }
  bool Finish() override {
    stream_.Finish();
    return document_.Finish();
  }
  int Pages() const { return stream_.PagesDone(); }

 private:
  PdfDocument document_;
  PrintStream stream_;
};

}  // namespace kvprint
