#include "tools/kvprint/file_batch.h"

#include <sys/resource.h>

#include <algorithm>
#include <utility>

namespace kvprint {

size_t FileBatch::AtOnce() {
  constexpr size_t kMost = 256;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur / 2), 1, kMost);
}

FileBatch::FileBatch(std::function<void(const std::string&)> named, size_t atOnce)
    : named_(std::move(named)), atOnce_(std::max<size_t>(atOnce, 1)) {}

bool FileBatch::Add(std::unique_ptr<ReplacingFile> file, std::string& error) {
  if (!file->Complete(error)) {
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
  if (files.empty()) return true;
  // The files that are not named when this ends are removed with them (nameless, or unlinked).
  for (const std::unique_ptr<ReplacingFile>& file : files) {
    if (!file->Sync(error)) return false;
  }
  size_t named = 0;
  bool renamed = true;
  for (; named < files.size(); ++named) {
    if (!files[named]->Name(error)) {
      renamed = false;
      break;
    }
  }
  if (named == 0) return false;
  std::string why;
  if (!SyncDirectoryOf(files.front()->Path(), why)) {
    if (renamed) error = why;
    return false;
  }
  for (size_t i = 0; i < named; ++i) named_(files[i]->Path());
  return renamed;
}

}  // namespace kvprint
