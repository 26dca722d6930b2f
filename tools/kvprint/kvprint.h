// kvprint: one print job of the suite's programs, as the printer's bytes, made into a PDF for a
// file or for the CUPS print spooler.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kvprint {

constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;  // the job could not be read, written or printed
constexpr int kExitUsage = 2;     // the command line was refused

std::string UsageText();

// Runs a command line (without the program name), with the job on inputFd when no file is named
// and the PDF on outputFd for "-o -"; messages go to out and err.
int RunKvprint(const std::vector<std::string>& args, int inputFd, int outputFd, std::ostream& out,
               std::ostream& err);

}  // namespace kvprint
