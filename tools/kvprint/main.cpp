// kvprint's entry: the command line, standard input and output, and the messages.
#include <csignal>
#include <iostream>

#include "tools/kvprint/kvprint.h"

int main(int argc, char** argv) {
  // A reader of standard output that goes away is a failed write, not a killed program.
  std::signal(SIGPIPE, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = kvprint::RunKvprint(args, 0, 1, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
