// Fuzz target: a capture file of print jobs (LPT1.PRN, or the file MIRO_LPT1 names) as
// kvprint --split reads it, fed in pieces of any size. The jobs must be exactly the capture cut at
// its end marks (each mark taken from the left, marks in a row holding no job) with the records of
// the marks taken out, however the pieces fall; every job has bytes. Input: one byte for the size
// of the pieces (1 to 256), then the capture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/kvprint/capture_jobs.h"

namespace {

// The model: the capture read from the left, each record (Esc ( N, two bytes of length and its
// bytes; one cut short at the end) left out, the capture cut at each end mark, the empty pieces
// dropped.
std::vector<std::string> JobsOf(std::string_view capture) {
  std::vector<std::string> jobs;
  std::string job;
  size_t i = 0;
  while (i < capture.size()) {
    if (capture.substr(i, 2) == kvprint::kJobEndMark) {
      if (!job.empty()) jobs.push_back(job);
      job.clear();
      i += 2;
    } else if (capture.substr(i, 3) == platform::kJobRecordStart && i + 5 <= capture.size()) {
      i += 5 + static_cast<uint8_t>(capture[i + 3]) + 256u * static_cast<uint8_t>(capture[i + 4]);
    } else {
      job += capture[i++];
    }
  }
  if (!job.empty()) jobs.push_back(job);
  return jobs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = size_t{data[0]} + 1;
  const std::string_view capture(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string> jobs;
  std::string current;
  kvprint::CaptureJobs split(
      [&](std::string_view bytes) {
        if (bytes.empty()) std::abort();  // a call without bytes would start an empty job
        current += bytes;
      },
      [&](const kvprint::JobMarks&) {
        if (current.empty()) std::abort();  // a job that had no bytes
        jobs.push_back(current);
        current.clear();
      });
  for (size_t at = 0; at < capture.size(); at += piece) split.Feed(capture.substr(at, piece));
  split.Finish();
  if (!current.empty() || jobs != JobsOf(capture)) std::abort();
  return 0;
}
