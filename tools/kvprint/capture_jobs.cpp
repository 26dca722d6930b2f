#include "tools/kvprint/capture_jobs.h"

namespace kvprint {

void CaptureJobs::Bytes(std::string_view bytes) {
  if (bytes.empty()) return;
  inJob_ = true;
  onBytes_(bytes);
}

void CaptureJobs::JobEnd() {
  if (inJob_) onJobEnd_();
  inJob_ = false;
}

void CaptureJobs::Feed(std::string_view bytes) {
  if (pendingEsc_) {
    pendingEsc_ = false;
    if (!bytes.empty() && bytes.front() == kJobEndMark[1]) {
      JobEnd();
      bytes.remove_prefix(1);
    } else {
      Bytes(kJobEndMark.substr(0, 1));
    }
  }
  while (!bytes.empty()) {
    size_t mark = bytes.find(kJobEndMark);
    if (mark == std::string_view::npos) {
      if (bytes.back() == kJobEndMark[0]) {
        pendingEsc_ = true;
        bytes.remove_suffix(1);
      }
      Bytes(bytes);
      return;
    }
    Bytes(bytes.substr(0, mark));
    JobEnd();
    bytes.remove_prefix(mark + kJobEndMark.size());
  }
}

void CaptureJobs::Finish() {
  if (pendingEsc_) Bytes(kJobEndMark.substr(0, 1));
  pendingEsc_ = false;
  JobEnd();
}

}  // namespace kvprint
