#include "store/directory/new_record_file.h"

#include "common/console.h"
#include "platform/platform.h"

namespace store {

RecordFileWriter::RecordFileWriter(const char* name) : name_(name) {
  // A file of that name is a build that never got put in place (the data directory's lock keeps
  // every other program out): it goes, and the new file is made afresh.
  int error = common::FileDelete(name);
  ok_ = (error == platform::kOk || error == platform::kFileNotFound) && common::FileCreateNew(name, handle_) == 0;
  if (!ok_) handle_ = -1;
}

RecordFileWriter::~RecordFileWriter() {
  // A file not finished goes: the failure that stopped it is the one told, and a new file that
  // cannot be deleted here is a leftover the next start removes.
  if (handle_ >= 0) static_cast<void>(common::FileClose(handle_));
  if (!finished_) static_cast<void>(common::FileDelete(name_));
}

void RecordFileWriter::Write(std::span<const uint8_t> bytes) {
  if (!ok_ || bytes.empty()) return;
  uint32_t done = 0;
  int error = 0;
  common::BlockWrite(handle_, bytes, done, error);
  if (error != 0 || done != bytes.size()) ok_ = false;
}

void RecordFileWriter::MoveTo(int64_t position) {
  if (ok_ && (position > UINT32_MAX ||
              platform::Current().FileSeek(handle_, static_cast<uint32_t>(position)) != platform::kOk)) {
    ok_ = false;
  }
}

bool RecordFileWriter::Finish() {
  if (ok_ && common::FileFlush(handle_) != 0) ok_ = false;
  if (common::FileClose(handle_) != platform::kOk) ok_ = false;
  handle_ = -1;
  finished_ = ok_;
  return ok_;
}

}  // namespace store
