/*
 * Picks the printer and runs lp on a PDF that is already open. The argument list is built in full,
 * the child is started with the PDF as its standard input, and the parent waits, so the result
 * reflects lp's own exit status.
 */
#include "tools/kvprint/print_spooler.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/kvprint/environment.h"

extern char** environ;

namespace kvprint {

std::optional<std::string> ChosenPrinter(const std::optional<std::string>& option) {
  if (option) return option;
  if (auto destination = EnvironmentValue("LPDEST")) return destination;
  return EnvironmentValue("PRINTER");
}

bool PrintWithLp(int pdfFd, const std::optional<std::string>& printer, const std::string& title, std::string& error) {
  std::vector<std::string> words = {"lp"};
  if (printer) words.insert(words.end(), {"-d", *printer});
  words.insert(words.end(), {"-t", title});
  // argv points into the strings of words, so words must not change from here until lp is started.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child shares the file offset of pdfFd, so lp reads from where it stands: the caller must
  // have rewound it.
  posix_spawn_file_actions_adddup2(&actions, pdfFd, STDIN_FILENO);
  pid_t child = -1;
  // The error number is the return value; errno is not consulted.
  int failed = ::posix_spawnp(&child, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    error = failed == ENOENT ? "the print command lp is not installed (Debian package cups-client)"
                             : std::string("cannot start lp: ") + std::strerror(failed);
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::string("cannot wait for lp: ") + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  // Called without WUNTRACED, waitpid reports only a child that has ended, so one that did not
  // exit was ended by a signal.
  error = WIFEXITED(status) ? "lp failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                            : "lp was ended by signal " + std::to_string(WTERMSIG(status));
  return false;
}

}  // namespace kvprint
