/*
 * Buffers output for a file descriptor and remembers the first write that failed. Text gathers in
 * the buffer until Drain empties it through WriteAll, from overflow, xsputn, sync or Close. After
 * a failure every later write is refused, so the stream stays failed and the first reason is kept.
 */
#include "tools/kvdata/standard_output.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "platform/descriptor_write.h"

namespace kvdata {

StandardOutput::StandardOutput(int descriptor) : descriptor_(descriptor) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() { Close(); }

bool StandardOutput::WriteAll(const char* bytes, size_t count) {
  if (!failure_.empty()) return false;
  if (platform::WriteToDescriptor(descriptor_, std::string_view(bytes, count))) return true;
  failure_ = std::strerror(errno);
  return false;
}

bool StandardOutput::Drain() {
  // Counted before setp, which moves the write position back to the start. Bytes whose write fails
  // are dropped, not retried.
  auto pending = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return WriteAll(buffer_.data(), pending);
}

StandardOutput::int_type StandardOutput::overflow(int_type ch) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks only for the flush; not_eof turns it into a value that means success.
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize count) {
  auto size = static_cast<size_t>(count);
  // With 65,000 bytes buffered, 536 are free: a text of 600 drains the buffer and is then written
  // directly, which keeps the order.
  if (size <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // Longer than the room left: what is buffered first, then the text itself.
  if (!Drain() || !WriteAll(text, size)) return 0;
  return count;
}

int StandardOutput::sync() { return Drain() ? 0 : -1; }

bool StandardOutput::Close() {
  if (closed_) return failure_.empty();
  bool drained = Drain();
  closed_ = true;
  // The close can report an error that the writes did not, so it counts as a failure too.
  if (::close(descriptor_) != 0 && failure_.empty()) failure_ = std::strerror(errno);
  return drained && failure_.empty();
}

}  // namespace kvdata
