// kvdata's entry: the command line, the CSV files it names, the data directory's lock, standard
// output (every write checked, and its close) and standard error.
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/data_lock.h"
#include "tools/kvdata/host_text_file.h"
#include "tools/kvdata/kvdata.h"
#include "tools/kvdata/standard_output.h"

int main(int argc, char** argv) {
  std::unique_ptr<platform::DataLock> lock;
  kvdata::Host host;
  host.openFile = kvdata::OpenHostTextFile;
  host.makeDirectory = [](const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
  };
  host.lockDirectory = [&lock](const std::string& path, std::string& why) {
    lock = std::make_unique<platform::DataLock>();
    switch (lock->Take(path)) {
      case platform::DataLock::Result::kTaken:
        return true;
      case platform::DataLock::Result::kBusy:
        why = path + " is in use by another program of the suite";
        return false;
      case platform::DataLock::Result::kFailed:
        break;
    }
    why = "cannot read the data directory " + path;
    return false;
  };
  kvdata::StandardOutput output;
  std::ostream out(&output);
  host.outputFailure = [&output] { return output.Failure(); };
  std::vector<std::string> args(argv + 1, argv + argc);
  int status = kvdata::RunKvdata(args, out, std::cerr, host);
  // A failure that only the close has seen (the tool reports those it met while writing).
  if (!output.Close() && out.good()) {
    std::cerr << "kvdata: cannot write the standard output (" << output.Failure() << ")\n";
    status = kvdata::kExitUsage;
  }
  return status;
}
