// kvdata's standard output: a buffer over file descriptor 1 that notices every failed write (a
// full disk, a closed pipe, /dev/full) and keeps the reason, so that the tool can end with a
// message and exit status 2 instead of reporting success over output that was lost.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace kvdata {

class StandardOutput : public std::streambuf {
 public:
  explicit StandardOutput(int descriptor = 1);
  ~StandardOutput() override;
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes what is buffered and closes the descriptor; false when anything written failed.
  bool Close();
  // Why the last write failed ("No space left on device"); empty while none has.
  const std::string& Failure() const { return failure_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* bytes, size_t count);

  int descriptor_;
  bool closed_ = false;
  std::string failure_;
  std::array<char, 65536> buffer_{};
};

}  // namespace kvdata
