// One print job from its bytes to a PDF: the printer's reading of the stream (print_stream.h)
// handing each page to the PDF document as soon as the page ends.
#pragma once

#include <memory>
#include <string_view>

#include "tools/kvprint/pdf_document.h"
#include "tools/kvprint/print_stream.h"

namespace kvprint {

class JobRenderer {
 public:
  JobRenderer(std::shared_ptr<PrinterFont> font, const PageModel& model, PdfDocument::Writer writer)
      : document_(std::move(font), model, std::move(writer)),
        stream_([this](const Page& page) { document_.DrawPage(page); }) {}

  void Feed(std::string_view bytes) { stream_.Feed(bytes); }
  // The job's last page and the end of the document; true when the whole PDF was written.
  bool Finish() {
    stream_.Finish();
    return document_.Finish();
  }
  int Pages() const { return stream_.PagesDone(); }

 private:
  PdfDocument document_;
  PrintStream stream_;
};

}  // namespace kvprint
