// The fuzz target of kvprint's renderer: any bytes as a print job, read by the printer's model and
// drawn into a PDF that goes nowhere. Every job must end in a sound document (the writer sees the
// header and the end mark), whatever the codes, never a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/kvprint/job_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::shared_ptr<kvprint::PrinterFont> font = [] {
    std::string why;
    auto loaded = kvprint::PrinterFont::Load(why);
    if (!loaded) std::abort();  // the fuzzing machine lacks the font: nothing would be tested
    return loaded;
  }();
  // The first byte chooses the paper; the rest is the job, fed in two pieces.
  const kvprint::Paper paper = size > 0 && (data[0] & 1) ? *kvprint::PaperNamed("a4") : kvprint::Letter();
  std::string_view job(reinterpret_cast<const char*>(data), size);
  if (!job.empty()) job.remove_prefix(1);
  std::string head;
  std::string tail;
  {
    kvprint::JobRenderer renderer(font, kvprint::PageModelFor(paper), [&](std::string_view bytes) {
      if (head.size() < 8) head.append(bytes.substr(0, 8 - head.size()));
      tail.append(bytes);
      if (tail.size() > 64) tail.erase(0, tail.size() - 64);
      return true;
    });
    const size_t half = job.size() / 2;
    renderer.Feed(job.substr(0, half));
    renderer.Feed(job.substr(half));
    if (!renderer.Finish() || renderer.Pages() < 1) std::abort();
  }
  if (head.rfind("%PDF-", 0) != 0 || tail.find("%%EOF") == std::string::npos) std::abort();
  return 0;
}
