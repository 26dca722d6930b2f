// Where the LPT1 byte stream goes on the host.
//
// The target is the value of MIRO_LPT1:
//  - empty: the raw bytes are appended to LPT1.PRN in the current directory (the data directory),
//    a regular file only: a symbolic link (or a pipe) in its place is a printer that is not ready;
//  - a file name: the bytes are appended to that file;
//  - "|command args": each print job is handed to the command on its standard input. The command
//    is split on blanks and started directly, never through a shell, found on the PATH as a user
//    would type it; its own output is discarded so that it cannot scribble over the screen.
// A print job runs from the first byte to `EndJob` (a report ended, the program leaves or starts
// another) or until no byte has come for `kIdleEnd`; the file is closed, or the command's input is
// closed and the command waited for, at the job's end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrinterSink {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kIdleEnd{5};

  explicit PrinterSink(std::string target);
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // True when a job can be started (the file can be written, the command exists) or the job that
  // is running can take more.
  bool Ready() const;
  // Sends bytes, starting a job when none runs; false when they could not be delivered.
  bool Write(std::string_view bytes);
  // Ends the running job, if any.
  void EndJob();
  // Ends the running job when nothing has been written to it since kIdleEnd before now.
  void EndIdleJob(Clock::time_point now);
  // When the running job will count as idle; time_point::max() when no job runs.
  Clock::time_point IdleDeadline() const;
  bool JobRunning() const { return fd_ >= 0 || failed_; }

 private:
  bool StartJob();

  std::string file_;                  // the file of a file target
  std::vector<std::string> command_;  // the words of a command target
  int fd_ = -1;                       // the open file, or the command's input pipe
  pid_t child_ = -1;
  bool failed_ = false;  // the running job lost bytes: the rest of it is refused too
  Clock::time_point lastWrite_{};
};

// The words of a command text, split on blanks and tabs.
std::vector<std::string> SplitCommand(std::string_view text);
// The executable that the PATH gives for a command word (a word with "/" stands for itself);
// empty when there is none.
std::string FindOnPath(const std::string& word);

}  // namespace platform
