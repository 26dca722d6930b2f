// The print jobs of a capture file (LPT1.PRN, or the file MIRO_LPT1 names).
//
// The printer sink appends each job's bytes as they come and, when the job ends, the two bytes
// Esc "@" (the printer's "initialise": 10 cpi, condensed and double width off), which a real printer
// obeys harmlessly between jobs and which none of the programs' reports send. A capture is read as
// the jobs between those marks; bytes after the last mark (a capture made before the marks were
// written, or a job still being printed) are one more job. Two marks in a row hold no job.
#pragma once

#include <functional>
#include <string_view>

#include "platform/printer_sink.h"

namespace kvprint {

// The mark the printer sink writes after each job (platform/printer_sink.h).
using platform::kJobEndMark;

class CaptureJobs {
 public:
  // onBytes takes the bytes of the job in progress (the first call starts a job); onJobEnd is
  // called after the last bytes of each job that had any.
  CaptureJobs(std::function<void(std::string_view)> onBytes, std::function<void()> onJobEnd)
      : onBytes_(std::move(onBytes)), onJobEnd_(std::move(onJobEnd)) {}

  void Feed(std::string_view bytes);
  // The end of the capture: the last job ends, if it had bytes.
  void Finish();

 private:
  void Bytes(std::string_view bytes);
  void JobEnd();

  std::function<void(std::string_view)> onBytes_;
  std::function<void()> onJobEnd_;
  bool pendingEsc_ = false;  // the previous piece ended with an Esc
  bool inJob_ = false;
};

}  // namespace kvprint
