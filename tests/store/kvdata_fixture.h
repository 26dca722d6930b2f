// kvdata run in the test process on host directories: its exit status and what it wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kvdata/host_text_file.h"
#include "tools/kvdata/kvdata.h"

namespace store_testing {

// Runs kvdata inside the test process: Kvdata hands the arguments and TestHost to RunKvdata with
// string streams for both outputs and returns the status and texts. HostFile reads back what a run
// left on disk.
struct ToolRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline bool ReadHostFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  text = bytes.str();
  return true;
}

// A file that cannot be opened reads as an empty string.
inline std::string HostFile(const std::string& path) {
  std::string text;
  ReadHostFile(path, text);
  return text;
}

inline kvdata::Host TestHost() {
  kvdata::Host host;
  host.openFile = kvdata::OpenHostTextFile;
  // create_directories returns false for a directory that exists already, so its result is not
  // passed on.
  host.makeDirectory = [](const std::string& path) {
    std::filesystem::create_directories(path);
    return true;
  };
  host.lockDirectory = [](const std::string&, std::string&) { return true; };
  return host;
}

inline ToolRun Kvdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun run;
  run.status = kvdata::RunKvdata(args, out, err, TestHost());
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace store_testing
