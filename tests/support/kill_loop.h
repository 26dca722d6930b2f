// A real process killed (SIGKILL) at a chosen moment, for the kill tests: a child forked to run a
// piece of the test, which tells the test what it has done through a pipe, and is killed after a
// delay unless it has ended by itself. The test then reads what the child told and checks what it
// left on disk.
//
// Use, once for each kill (a program of the build: the body calls ExecQuietly):
//   KilledChild child([&](int report) { RunChild(directory, report); });
//   ASSERT_TRUE(child.Started());
//   const int status = child.KillAfter(std::chrono::microseconds(2000 + random() % 60000));
//   kills += WIFSIGNALED(status);
//   for (const Message& m : child.Reports<Message>()) ...
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace testing_support {

class KilledChild {
 public:
  // Forks; the child runs body with the pipe's write end and ends with _exit(0) should it return
  // (it never returns into the test).
  explicit KilledChild(const std::function<void(int report)>& body) {
    int pipes[2];
    if (::pipe(pipes) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipes[0]);
      body(pipes[1]);
      _exit(0);
    }
    ::close(pipes[1]);
    if (pid_ < 0) {
      ::close(pipes[0]);
      return;
    }
    reports_ = pipes[0];
  }
  ~KilledChild() {
    if (pid_ > 0) Kill();
    if (reports_ >= 0) ::close(reports_);
  }
  KilledChild(const KilledChild&) = delete;
  KilledChild& operator=(const KilledChild&) = delete;

  // False when the pipe or the fork could not be made.
  bool Started() const { return pid_ > 0 && reports_ >= 0; }
  // The read end of the pipe.
  int reports() const { return reports_; }

  // Kills the child now and waits for its end; the wait status.
  int Kill() {
    if (pid_ <= 0) return 0;
    if (!ended_) ::kill(pid_, SIGKILL);
    return Reap(0);
  }
  // Waits up to delay for the child to end by itself, then kills it; the wait status (WIFSIGNALED
  // when it was killed).
  int KillAfter(std::chrono::microseconds delay) {
    const auto deadline = std::chrono::steady_clock::now() + delay;
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      if (Reap(WNOHANG) != kRunning) return status_;
      std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
          std::chrono::microseconds(50), deadline - std::chrono::steady_clock::now()));
    }
    return Kill();
  }

  // Every whole message the child wrote, in order; after its end (the pipe then ends too).
  template <class Message>
  std::vector<Message> Reports() {
    static_assert(std::is_trivially_copyable_v<Message>);
    std::vector<Message> messages;
    Message message;
    while (::read(reports_, &message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
      messages.push_back(message);
    }
    return messages;
  }

 private:
  static constexpr int kRunning = -1;

  // The wait status once the child has ended; kRunning while it runs (with WNOHANG).
  int Reap(int options) {
    if (ended_ || pid_ <= 0) return status_;
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, options);
    if (got == 0) return kRunning;
    ended_ = true;
    status_ = got == pid_ ? status : 0;
    return status_;
  }

  pid_t pid_ = -1;
  int reports_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// In a KilledChild's body: the program at path in place of the child, with the arguments given
// (the first is its name), its output thrown away. Exit status 127 when it cannot be started.
[[noreturn]] inline void ExecQuietly(const std::string& path, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::execv(path.c_str(), argv.data());
  _exit(127);
}

}  // namespace testing_support
