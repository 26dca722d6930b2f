/*
 * Collects finished files and commits them in batches. Add completes a file and calls Commit when
 * the batch is full; Commit forces, names and reports. The owner must call Commit after the last
 * Add, as the destructor does not.
 */
#include "tools/kvprint/file_batch.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

namespace kvprint {

size_t FileBatch::AtOnce() {
  constexpr size_t kMost = 256;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  // A limit of 1024 gives 256, a limit of 100 gives 50, and a limit of 1 still gives 1.
  return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur / 2), 1, kMost);
}

FileBatch::FileBatch(std::function<void(const std::string&)> named, size_t atOnce)
    : named_(std::move(named)), atOnce_(std::max<size_t>(atOnce, 1)) {}

bool FileBatch::Add(std::unique_ptr<ReplacingFile> file, std::string& error) {
  if (!file->Complete(error)) {
    // A separate string, so that error keeps the reason the file could not be completed.
    std::string later;
    Commit(later);
    return false;
  }
  const bool hidden = file->Hidden();
  files_.push_back(std::move(file));
  return (files_.size() < atOnce_ && !hidden) || Commit(error);
}

bool FileBatch::Commit(std::string& error) {
  std::vector<std::unique_ptr<ReplacingFile>> files;
  files.swap(files_);
  // The files before the first that fails are kept, that one and those after it go with this
  // vector (nameless, or their hidden names removed).
  size_t whole = 0;
  while (whole < files.size() && files[whole]->Sync(error)) ++whole;
  // If the third of five files cannot be forced, whole is 2 and only the first two are named.
  size_t named = 0;
  while (named < whole && files[named]->Name(error)) ++named;
  const bool ok = named == files.size();
  if (named == 0) return ok;
  std::string why;
  // Only the first file's directory is forced, so all files of a batch must share it.
  if (!SyncDirectoryOf(files.front()->Path(), why)) {
    if (ok) error = why;
    return false;
  }
  for (size_t i = 0; i < named; ++i) named_(files[i]->Path());
  return ok;
}

}  // namespace kvprint
