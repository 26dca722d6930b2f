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
//  - "pdf:DIR": each print job becomes a PDF file of its own in DIR, made by the `kvprint` beside the
//    running program, started directly with the file's name when the job ends: named by the
//    computer's date and time and the job's title ("20270104-094500-statements.pdf"; a job
//    without a title gets a number, "20261231-094500-1.pdf"), with the title as the PDF's title.
//    A job that holds documents of its own (PrinterDocument: one customer's statement) becomes one
//    PDF for each, named by the day and the document ("20270104-statement-00107-CLEARWATER.pdf");
//    bytes before the first document belong to it. With MIRO_LABELS=SHEET (see SetLabelSheet) a
//    document named "labels" is laid out on that label sheet (kvprint --labels).
// A print job runs from the first byte to `EndJob` (a report ended, the program leaves or starts
// another) or until no byte has come for `kIdleEnd`, but never ends on that timer while a report
// that gave the job its title (`JobTitle`) runs: the program may be waiting for the user's answer
// inside it. The file is closed, or the command's input is closed and the command waited for, at
// the job's end. A job appended to a file ends with its mark (job_marks.h): its title, its time
// and where its documents begin, and Esc "@" (the printer's "initialise"), by which
// `kvprint --split` finds the jobs of the file and their documents; the printer bytes themselves
// are never changed. A command gets the job's title (UTF-8) in MIRO_JOB_TITLE, and runs in a
// process group of its own with SIGHUP ignored (as nohup runs it), so that the terminal's hang-up
// does not end it before it has the whole job.
//
// A job of a command or a PDF directory is also kept in memory while it runs. When the command
// cannot be started, stops taking the job or ends with a failure (no `lp`, the spooler refused the
// job, the directory has gone), the job is appended to LPT1.PRN of the current directory instead of
// being lost (and the PDF files made of it so far are removed), and the printer shows as not ready
// the next time it is asked, so the program's own "PRINTER IS NOT READY" box tells the user; asked
// again (the box's retry), it is ready once more if the command or the directory can be used.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/job_marks.h"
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
  // A report begins that names its job: the running job (of another report) ends, and the next
  // bytes begin the job of this title, which the idle timer does not end.
  void JobTitle(std::string_view title);
  // A document of its own begins within the job at the next byte (see above).
  void Document(std::string_view name);
  // The label sheet of a "pdf:" target's labels ("" for none).
  void SetLabelSheet(std::string sheet) { labelSheet_ = std::move(sheet); }
  // Ends the running job when nothing has been written to it since kIdleEnd before now.
  void EndIdleJob(Clock::time_point now);
  // When the running job will count as idle; time_point::max() when no job runs.
  Clock::time_point IdleDeadline() const;
  bool JobRunning() const { return running_; }

 private:
  bool StartJob();
  // Starts the command of argv with the job's pipe as its input.
  bool StartCommand(std::vector<std::string> argv);
  // A PDF directory's next free file name for the document (or the job, for none), made empty
  // (O_EXCL) so that no other job takes it.
  bool ReserveFile(std::string_view document);
  // A PDF directory: kvprint makes the PDF of the job's bytes from `from` on, for the document.
  bool MakePdf(size_t from, const std::string& document);
  // The PDF directory can take a job: it is a directory we may write, and kvprint is there.
  bool PdfDirectoryUsable() const;
  // Closes the command's input and waits for it; true when it ended with status 0.
  bool StopCommand();
  // The path of a command word: on the PATH, or else beside the running program.
  std::string CommandPath(const std::string& word) const;
  // A job's bytes kept: when it could not be printed they go to LPT1.PRN.
  bool KeepsJob() const { return !command_.empty() || !pdfDirectory_.empty(); }
  void KeepJob();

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
  bool running_ = false;
  Clock::time_point lastWrite_{};
  JobMarks marks_;               // the running job's
  uint64_t jobBytes_ = 0;        // the running job's bytes so far
  std::string nextTitle_;        // the title of the job the next bytes begin
  std::string nextDocument_;     // the document the next job begins with
  bool reportOpen_ = false;      // a report that named its job runs: no idle end
  size_t documentStart_ = 0;     // a PDF directory: where the document in progress begins in job_
  std::string documentName_;     // and its name ("" for the job's own)
  std::vector<std::string> madeFiles_;  // the PDF files made of the running job
  std::string labelSheet_;
};

// The words of a command text, split on blanks and tabs.
std::vector<std::string> SplitCommand(std::string_view text);
// The executable that the PATH gives for a command word (a word with "/" stands for itself);
// empty when there is none.
std::string FindOnPath(const std::string& word);

// The name of a PDF directory's job file without a title: date, time and number,
// "20261231-094500-1.pdf".
std::string PdfJobName(const DateTime& when, int number);
// The capture file that keeps the jobs a command or a PDF directory could not take.
constexpr const char* kKeptJobsFile = "LPT1.PRN";

}  // namespace platform
