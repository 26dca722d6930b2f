// The print jobs of a capture file (LPT1.PRN, or the file MIRO_LPT1 names).
//
// The printer sink appends each job's bytes as they come and, when the job ends, its mark
// (platform/job_marks.h): the records of its title and documents, each Esc "(" "N" nL nH and its
// bytes, then the two bytes Esc "@" (the printer's "initialise": 10 cpi, condensed and double width
// off), which a real printer obeys harmlessly between jobs and which none of the programs' reports
// send. A capture is read as the jobs between those marks; bytes after the last mark (a capture made
// before the marks were written, or a job still being printed) are one more job. Two marks in a row
// hold no job. The records are taken out of the job's bytes wherever they stand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/job_marks.h"

namespace kvprint {

using platform::kJobEndMark;
using platform::JobMarks;

class CaptureJobs {
 public:
  // onBytes takes the bytes of the job in progress (the first call starts a job); onJobEnd is
  // called after the last bytes of each job that had any, with what its mark said.
  CaptureJobs(std::function<void(std::string_view)> onBytes, std::function<void(const JobMarks&)> onJobEnd)
      : onBytes_(std::move(onBytes)), onJobEnd_(std::move(onJobEnd)) {}

  void Feed(std::string_view bytes);
  // The end of the capture: the last job ends, if it had bytes.
  void Finish();

 private:
  void Bytes(std::string_view bytes);
  void JobEnd();
  // The bytes held since an Esc were not a mark: they belong to the job.
  void NotAMark();

  enum class State : uint8_t { kNone, kEsc, kParen, kLength, kRecord };
  std::function<void(std::string_view)> onBytes_;
  std::function<void(const JobMarks&)> onJobEnd_;
  State state_ = State::kNone;
  std::string pending_;  // the bytes from an Esc on, while it may begin a mark
  std::string record_;
  size_t recordLeft_ = 0;
  JobMarks marks_;
  bool inJob_ = false;
};

}  // namespace kvprint
