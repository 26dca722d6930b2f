#include "platform/printer_sink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/descriptor_write.h"
#include "platform/local_time.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* kDefaultFile = "LPT1.PRN";
constexpr std::string_view kPdfPrefix = "pdf:";
// The variable that hands a command the job's title.
constexpr std::string_view kTitleVariable = "MIRO_JOB_TITLE=";
constexpr const char* kPdfProgram = "kvprint";

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// True when the file can be appended to, or made in its directory. The default file lies in the
// data directory, which others may write: there only a regular file counts, never a link planted
// in its place (nor a pipe that would hold the program).
bool FileWritable(const std::string& file) {
  struct stat st {};
  if (file == kDefaultFile) {
    if (::lstat(file.c_str(), &st) == 0) return S_ISREG(st.st_mode) && ::access(file.c_str(), W_OK) == 0;
  } else if (::stat(file.c_str(), &st) == 0) {
    return !S_ISDIR(st.st_mode) && ::access(file.c_str(), W_OK) == 0;
  }
  if (errno != ENOENT) return false;
  size_t slash = file.rfind('/');
  std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  return IsDirectory(directory) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// The command's exit status; -1 when it was ended by a signal or cannot be waited for.
int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a capture file gets after each whole job: the records of its mark and the end mark.
std::string JobMark(const JobMarks& marks) { return EncodeJobRecords(marks) + std::string(kJobEndMark); }

// Appends a job that could not be printed, with its mark, to LPT1.PRN of the current directory.
void KeepInCaptureFile(std::string_view job, const JobMarks& marks) {
  // As LPT1.PRN is opened for the default target: never through a link, and only a plain file.
  int fd = ::open(kKeptJobsFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteToDescriptor(fd, job)) {
    WriteToDescriptor(fd, JobMark(marks));
  }
  ::close(fd);
}

}  // namespace

std::vector<std::string> SplitCommand(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

std::string FindOnPath(const std::string& word) {
  if (word.empty()) return {};
  if (word.find('/') != std::string::npos) return IsExecutableFile(word) ? word : std::string{};
  const char* path = std::getenv("PATH");
  std::string_view directories = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    size_t colon = directories.find(':');
    std::string_view directory = directories.substr(0, colon);
    std::string candidate = (directory.empty() ? std::string(".") : std::string(directory)) + "/" + word;
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    directories.remove_prefix(colon + 1);
  }
}

std::string PdfJobName(const DateTime& when, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%d.pdf", when.year, when.month, when.day, when.hour,
                when.minute, when.second, number);
  return name;
}

PrinterSink::PrinterSink(std::string target, std::string programDirectory)
    : programDirectory_(std::move(programDirectory)) {
  if (!target.empty() && target[0] == '|') {
    command_ = SplitCommand(std::string_view(target).substr(1));
  } else if (std::string_view(target).substr(0, kPdfPrefix.size()) == kPdfPrefix) {
    pdfDirectory_ = target.substr(kPdfPrefix.size());
    if (pdfDirectory_.empty()) pdfDirectory_ = ".";
  } else {
    file_ = target.empty() ? kDefaultFile : std::move(target);
  }
}

PrinterSink::~PrinterSink() { EndJob(); }

std::string PrinterSink::CommandPath(const std::string& word) const {
  std::string path = FindOnPath(word);
  if (!path.empty() || word.empty() || word.find('/') != std::string::npos || programDirectory_.empty()) return path;
  std::string beside = programDirectory_ + "/" + word;
  return IsExecutableFile(beside) ? beside : std::string{};
}

bool PrinterSink::PdfDirectoryUsable() const {
  return IsDirectory(pdfDirectory_) && ::access(pdfDirectory_.c_str(), W_OK | X_OK) == 0 && !programDirectory_.empty() &&
         IsExecutableFile(programDirectory_ + "/" + kPdfProgram);
}

bool PrinterSink::Ready() {
  if (failed_) return false;
  if (running_) return true;
  if (jobKept_) {
    jobKept_ = false;
    return false;
  }
  if (!file_.empty()) return FileWritable(file_);
  if (!pdfDirectory_.empty()) return PdfDirectoryUsable();
  return !command_.empty() && !CommandPath(command_[0]).empty();
}

bool PrinterSink::ReserveFile(std::string_view document) {
  for (int attempt = 1; attempt < 10000; ++attempt) {
    std::string path = pdfDirectory_ + "/" + PdfFileName(marks_.began, marks_.title, document, attempt);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) {
      ::close(fd);
      pdfFile_ = path;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PrinterSink::MakePdf(size_t from, const std::string& document) {
  if (from >= job_.size()) return true;  // nothing of its own
  if (!PdfDirectoryUsable() || !ReserveFile(document)) return false;
  std::vector<std::string> words = {programDirectory_ + "/" + kPdfProgram, "-o", pdfFile_};
  if (!marks_.title.empty()) words.insert(words.end(), {"--title", Cp437ToUtf8(marks_.title)});
  if (!labelSheet_.empty() && document == "labels") words.insert(words.end(), {"--labels", labelSheet_});
  bool made = StartCommand(words) && WriteToDescriptor(fd_, std::string_view(job_).substr(from));
  made = StopCommand() && made;
  if (!made) {
    ::unlink(pdfFile_.c_str());
  } else {
    madeFiles_.push_back(pdfFile_);
  }
  pdfFile_.clear();
  return made;
}

bool PrinterSink::StartJob() {
  running_ = true;
  jobBytes_ = 0;
  marks_ = JobMarks{};
  marks_.began = JobTime(HostNow());
  marks_.title = std::move(nextTitle_);
  nextTitle_.clear();
  documentStart_ = 0;
  documentName_.clear();
  if (!nextDocument_.empty()) {
    marks_.documents.push_back(JobDocument{0, nextDocument_});
    documentName_ = std::move(nextDocument_);
    nextDocument_.clear();
  }
  if (!file_.empty()) {
    const bool dataDirectory = file_ == kDefaultFile;
    fd_ = ::open(file_.c_str(),
                 O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | (dataDirectory ? O_NOFOLLOW | O_NONBLOCK : 0), 0666);
    struct stat st {};
    if (fd_ >= 0 && dataDirectory && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
    if (fd_ < 0) running_ = false;
    return fd_ >= 0;
  }
  // A PDF directory's job is made into PDF files as its documents end.
  if (!pdfDirectory_.empty()) return PdfDirectoryUsable();
  return StartCommand(command_);
}

bool PrinterSink::StartCommand(std::vector<std::string> words) {
  if (words.empty()) return false;
  std::string path = CommandPath(words[0]);
  if (path.empty()) return false;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The command starts with the signals as a shell would give them, whatever this program set, in
  // a process group of its own, and with the terminal's hang-up ignored, as nohup starts a command:
  // a hang-up goes to this program, which then hands the command the rest of the job; one that
  // comes while the command is being started (before it is in its own group) must not end it.
  // SIGHUP is held back meanwhile, so this program still gets one that comes then.
  sigset_t hangUp, previousMask;
  sigemptyset(&hangUp);
  sigaddset(&hangUp, SIGHUP);
  ::pthread_sigmask(SIG_BLOCK, &hangUp, &previousMask);
  struct sigaction ignore {}, previousAction {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGHUP, &ignore, &previousAction);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigdelset(&all, SIGHUP);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  // The environment, with the job's title.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with(kTitleVariable)) variables.emplace_back(*variable);
  }
  if (!marks_.title.empty()) variables.push_back(std::string(kTitleVariable) + Cp437ToUtf8(marks_.title));
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int error = ::posix_spawn(&child, path.c_str(), &actions, &attributes, argv.data(), envp.data());
  ::sigaction(SIGHUP, &previousAction, nullptr);
  ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[0]);
  if (error != 0) {
    ::close(pipeFds[1]);
    return false;
  }
  fd_ = pipeFds[1];
  child_ = child;
  return true;
}

bool PrinterSink::Write(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (KeepsJob()) {
    // Every byte of the job is kept, also those the command no longer takes, for LPT1.PRN.
    const bool started = running_ || StartJob();
    running_ = true;
    job_.append(bytes);
    jobBytes_ += bytes.size();
    lastWrite_ = Clock::now();
    if (!started) failed_ = true;  // the command or the directory cannot take the job: it goes to LPT1.PRN
    if (failed_) return false;
    if (!pdfDirectory_.empty()) return true;
  } else {
    if (failed_) return false;
    if (!running_ && !StartJob()) return false;
    jobBytes_ += bytes.size();
    lastWrite_ = Clock::now();
  }
  if (WriteToDescriptor(fd_, bytes)) return true;
  // The file is full or the command has gone: the job cannot be completed.
  if (KeepsJob()) StopCommand();
  failed_ = true;
  lastWrite_ = Clock::now();
  return false;
}

bool PrinterSink::StopCommand() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  int status = child_ > 0 ? WaitFor(child_) : -1;
  child_ = -1;
  return status == 0;
}

void PrinterSink::JobTitle(std::string_view title) {
  if (running_) EndJob();
  nextTitle_ = std::string(title);
  reportOpen_ = true;
}

void PrinterSink::Document(std::string_view name) {
  if (!running_) {
    nextDocument_ = std::string(name);
    return;
  }
  if (!marks_.documents.empty() && marks_.documents.back().name == name) return;  // the same one goes on
  // Bytes before the first document belong to it.
  const uint64_t offset = marks_.documents.empty() ? 0 : jobBytes_;
  marks_.documents.push_back(JobDocument{offset, std::string(name)});
  if (pdfDirectory_.empty() || offset == 0) {
    documentName_ = std::string(name);
    return;
  }
  if (!failed_ && !MakePdf(documentStart_, documentName_)) failed_ = true;
  documentStart_ = job_.size();
  documentName_ = std::string(name);
}

void PrinterSink::KeepJob() {
  KeepInCaptureFile(job_, marks_);
  for (const std::string& file : madeFiles_) ::unlink(file.c_str());
  jobKept_ = true;
}

void PrinterSink::EndJob() {
  reportOpen_ = false;
  nextTitle_.clear();
  nextDocument_.clear();
  if (!running_) return;
  running_ = false;
  if (!pdfDirectory_.empty()) {
    if (failed_ || !MakePdf(documentStart_, documentName_)) KeepJob();
  } else if (KeepsJob()) {
    const bool printed = StopCommand() && !failed_;
    if (!printed) KeepJob();
  } else {
    // A capture file gets the job's mark after each whole job.
    if (fd_ >= 0 && !failed_) WriteToDescriptor(fd_, JobMark(marks_));
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  failed_ = false;
  job_.clear();
  job_.shrink_to_fit();
  madeFiles_.clear();
  marks_ = JobMarks{};
  jobBytes_ = 0;
}

void PrinterSink::EndIdleJob(Clock::time_point now) {
  if (JobRunning() && now >= IdleDeadline()) EndJob();
}

PrinterSink::Clock::time_point PrinterSink::IdleDeadline() const {
  if (!JobRunning() || reportOpen_) return Clock::time_point::max();
  return lastWrite_ + kIdleEnd;
}

}  // namespace platform
