// kvprint's entry: the command line, standard input and output, the messages and the signals.
#include <csignal>
#include <iostream>

#include "tools/kvprint/kvprint.h"
#include "tools/kvprint/output_files.h"

namespace {

// Interrupted (the terminal closed, the job cancelled): the hidden file being written goes, then
// kvprint ends as the signal says.
void OnInterrupt(int signo) {
  kvprint::RemoveTemporaryNow();
  std::signal(signo, SIG_DFL);
  std::raise(signo);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of standard output that goes away is a failed write, not a killed program; so is a
  // write beyond the file-size limit (ulimit -f), as in the suite's other programs.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  for (int signo : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signo, OnInterrupt);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = kvprint::RunKvprint(args, 0, 1, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
