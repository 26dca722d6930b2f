// The PDFs of one --split run forced to disk together instead of one by one: each file is written
// whole without a name and its writing to disk begun; then the files of a batch are forced to disk
// one after another (the disk has most of them by then, and one commit of the file system's
// journal serves them all), each is given its name, and the directory is forced once. A name is
// reported only once the file and its name are on disk; a file that failed, and every file after
// it, never gets its name, and those before it are kept.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/kvprint/output_files.h"

namespace kvprint {

class FileBatch {
 public:
  // How many files are held open at most before they are committed: a statement run of a few
  // hundred is one batch, and never more than half the descriptors this process may open.
  static size_t AtOnce();

  // named: called with the path of each file once it is whole on disk under its name, in order.
  explicit FileBatch(std::function<void(const std::string&)> named, size_t atOnce = AtOnce());

  // Takes a file whose PDF is complete (ReplacingFile::Complete is done here). A full batch, or
  // a file with a hidden name, is committed at once. False with the reason when the file could
  // not be completed (the files before it are committed then all the same) or a commit failed.
  bool Add(std::unique_ptr<ReplacingFile> file, std::string& error);
  // Forces the files taken to disk, names them and forces the directory; false with the reason
  // when a step failed: the files before the first that could not be forced to disk or named are
  // named and reported all the same, that one and those after it are never named.
  bool Commit(std::string& error);

 private:
  std::function<void(const std::string&)> named_;
  size_t atOnce_;
  std::vector<std::unique_ptr<ReplacingFile>> files_;
};

}  // namespace kvprint
