/*
 * Splits a byte stream into print jobs with a state machine that reads the marks between them.
 * Feed keeps its state, the held bytes and the unfinished record between calls, so a mark may be
 * cut anywhere across two pieces. Finish must follow the last Feed, or the last job is never
 * ended.
 */
#include "tools/kvprint/capture_jobs.h"

#include <algorithm>

namespace kvprint {
namespace {

constexpr char kEsc = '\x1B';
constexpr size_t kRecordHeader = 5;  // Esc ( N nL nH

}  // namespace

void CaptureJobs::Bytes(std::string_view bytes) {
  if (bytes.empty()) return;
  inJob_ = true;
  onBytes_(bytes);
}

void CaptureJobs::JobEnd() {
  // Without bytes there is no callback, and whatever the records said is dropped with the reset
  // below.
  if (inJob_) onJobEnd_(marks_);
  inJob_ = false;
  marks_ = JobMarks{};
}

void CaptureJobs::NotAMark() {
  state_ = State::kNone;
  std::string held;
  held.swap(pending_);
  Bytes(held);
}

void CaptureJobs::Feed(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    if (state_ == State::kNone) {
      const size_t esc = bytes.find(kEsc, i);
      if (esc == std::string_view::npos) {
        Bytes(bytes.substr(i));
        return;
      }
      Bytes(bytes.substr(i, esc - i));
      pending_.assign(1, kEsc);
      state_ = State::kEsc;
      i = esc + 1;
      continue;
    }
    const char c = bytes[i];
    switch (state_) {
      case State::kEsc:
        if (c == kJobEndMark[1]) {
          pending_.clear();
          state_ = State::kNone;
          ++i;
          JobEnd();
          continue;
        }
        if (c == platform::kJobRecordStart[1]) {
          pending_ += c;
          state_ = State::kParen;
          ++i;
          continue;
        }
        break;
      case State::kParen:
        if (c == platform::kJobRecordStart[2]) {
          pending_ += c;
          state_ = State::kLength;
          ++i;
          continue;
        }
        break;
      case State::kLength:
        pending_ += c;
        ++i;
        if (pending_.size() == kRecordHeader) {
          // Low byte first: 44 and 1 give 44 + 256 = 300. The casts keep bytes from 128 up from
          // turning negative where char is signed.
          recordLeft_ = static_cast<uint8_t>(pending_[3]) + 256u * static_cast<uint8_t>(pending_[4]);
          record_.clear();
          pending_.clear();
          state_ = recordLeft_ == 0 ? State::kNone : State::kRecord;
        }
        continue;
      case State::kRecord: {
        // A record may run past this piece; the rest is taken from the next.
        const size_t take = std::min(recordLeft_, bytes.size() - i);
        record_.append(bytes.substr(i, take));
        i += take;
        recordLeft_ -= take;
        if (recordLeft_ == 0) {
          platform::TakeJobRecord(record_, marks_);
          state_ = State::kNone;
        }
        continue;
      }
      case State::kNone:
        break;
    }
    // i has not moved, so in Esc Esc "@" the first Esc goes to the job and the second still begins
    // a mark.
    NotAMark();  // and the byte is read afresh
  }
}

void CaptureJobs::Finish() {
  if (state_ == State::kRecord) {
    state_ = State::kNone;  // a record cut short says nothing
  } else if (state_ != State::kNone) {
    // An Esc or an unfinished record header at the end is given back to the job as plain bytes.
    NotAMark();
  }
  JobEnd();
}

}  // namespace kvprint
