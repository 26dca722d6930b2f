// Where the LPT1 byte stream goes on the host.
//
// The target is the value of MIRO_LPT1:
//  - empty: the raw bytes are appended to LPT1.PRN in the current directory (the data directory),
//    a regular file only: a symbolic link (or a pipe) in its place is a printer that is not ready;
//  - a file name: the bytes are appended to that file;
//  - "|command args": each print job is handed to the command on its standard input. The command
//    is split on blanks and started directly, never through a shell, found on the PATH as a user
//    would type it or else beside the running program (the suite's own `kvprint`); its own output
//    is discarded so that it cannot scribble over the screen.
//  - "pdf:DIR": each print job becomes a PDF file of its own in DIR, named by the computer's date
//    and time and a number ("20261231-094500-1.pdf"), made by the `kvprint` beside the running
//    program, started directly with the file's name.
// A print job runs from the first byte to `EndJob` (a report ended, the program leaves or starts
// another) or until no byte has come for `kIdleEnd`; the file is closed, or the command's input is
// closed and the command waited for, at the job's end. A job appended to a file ends with the mark
// Esc "@" (the printer's "initialise"), by which `kvprint --split` finds the jobs of the file.
//
// A job of a command or a PDF directory is also kept in memory while it runs. When the command
// cannot be started, stops taking the job or ends with a failure (no `lp`, the spooler refused the
// job, the directory has gone), the job is appended to LPT1.PRN of the current directory instead of
// being lost, and the printer shows as not ready the next time it is asked, so the program's own
// "PRINTER IS NOT READY" box tells the user; asked again (the box's retry), it is ready once more if
// the command or the directory can be used.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/program_launch.h"

namespace platform {

class PrinterSink {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kIdleEnd{5};

  // programDirectory: where `kvprint` and the suite's other programs are (the running program's).
  explicit PrinterSink(std::string target, std::string programDirectory = RunningProgramDirectory());
  ~PrinterSink();
  PrinterSink(const PrinterSink&) = delete;
  PrinterSink& operator=(const PrinterSink&) = delete;

  // True when a job can be started (the file can be written, the command exists, the PDF directory
  // can be written and kvprint is there) or the job that is running can take more; false once after
  // a job that had to be kept in LPT1.PRN.
  bool Ready();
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
  // Starts the command of argv with the job's pipe as its input.
  bool StartCommand(std::vector<std::string> argv);
  // A PDF directory's next free file name, made empty (O_EXCL) so that no other job takes it.
  bool ReserveFile();
  // Closes the command's input and waits for it; true when it ended with status 0.
  bool StopCommand();
  // The path of a command word: on the PATH, or else beside the running program.
  std::string CommandPath(const std::string& word) const;
  // A job's bytes kept: when it could not be printed they go to LPT1.PRN.
  bool KeepsJob() const { return !command_.empty() || !pdfDirectory_.empty(); }

  std::string file_;                  // the file of a file target
  std::vector<std::string> command_;  // the words of a command target
  std::string pdfDirectory_;          // the directory of a "pdf:" target
  std::string programDirectory_;
  std::string job_;                   // the running job's bytes, of a command or a PDF directory
  std::string pdfFile_;               // the running job's PDF file
  bool jobKept_ = false;              // the last job went to LPT1.PRN: not ready once
  int fd_ = -1;                       // the open file, or the command's input pipe
  pid_t child_ = -1;
  bool failed_ = false;  // the running job lost bytes: the rest of it is refused too (and kept)
  Clock::time_point lastWrite_{};
};

// The words of a command text, split on blanks and tabs.
std::vector<std::string> SplitCommand(std::string_view text);
// The executable that the PATH gives for a command word (a word with "/" stands for itself);
// empty when there is none.
std::string FindOnPath(const std::string& word);

// The name of a PDF directory's job file: date, time and number, "20261231-094500-1.pdf".
std::string PdfJobName(const DateTime& when, int number);
// The capture file that keeps the jobs a command or a PDF directory could not take.
constexpr const char* kKeptJobsFile = "LPT1.PRN";
// The bytes that end each job appended to a capture file.
inline constexpr std::string_view kJobEndMark = "\x1B@";

}  // namespace platform
