// The demo data sets the benchmarks measure on: made by the kvdata program the build made, in a
// directory of their own.
#pragma once

#include <sys/wait.h>
#include <spawn.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// kvdata demo of customers and invoices into directory; false when it could not be started or
// failed.
inline bool MakeDemo(const char* kvdata, const std::string& directory, long customers, long invoices) {
  std::vector<std::string> args = {kvdata, "demo", directory, "--customers", std::to_string(customers),
                                   "--invoices", std::to_string(invoices)};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench
