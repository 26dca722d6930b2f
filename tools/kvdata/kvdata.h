// kvdata: the command-line tool for the suite's data files.
//
//   kvdata init DIR
//   kvdata demo DIR [--customers N] [--invoices M] [--seed S] [--today YYYY-MM-DD]
//   kvdata import DIR [--customers FILE.csv] [--invoices FILE.csv]
//   kvdata export DIR customers|invoices
//   kvdata check DIR
//   kvdata reindex DIR
//
// Each command works on the files of DIR through the batch platform, with the same record and
// index code as the programs. Exit status: 0 done (check: no problems), 1 the command found
// problems or could not finish, 2 wrong usage, DIR cannot be read or is in use, or the output
// could not be written.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "store/csv/csv_reader.h"

namespace kvdata {

constexpr int kExitOk = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

// What the tool needs of the host beyond the data directory: the CSV files named on the command
// line, making a new data directory, and the lock that keeps the suite's programs out of it.
struct Host {
  // A CSV file opened for reading from its start (anew at each call: import reads it twice);
  // nullptr when it cannot be read.
  std::function<std::unique_ptr<store::TextSource>(const std::string& path)> openFile;
  std::function<bool(const std::string& path)> makeDirectory;  // true when it exists afterwards
  // true when the directory is now this tool's; false (with a reason) when another program holds it.
  std::function<bool(const std::string& path, std::string& why)> lockDirectory;
  // Why a write to the output stream failed ("No space left on device"); may be empty.
  std::function<std::string()> outputFailure;
};

// args without the program name. Output on out (export's CSV, reports), errors on err. Every
// write to out is checked: when out fails, the command says so on err and the exit status is 2,
// whatever the command did (a check that found problems, an import that was done).
int RunKvdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const Host& host);

std::string UsageText();

}  // namespace kvdata
