/*
 * Tracks each file by a number, in two views of the drives' directories: entries_ as they are now
 * and durableEntries_ as last flushed, with durableBytes_ holding the content each number had at
 * its last flush. Calls that change the disk go through Record before they reach the host, so a
 * cut is worked out from the state just before the call. Later calls still run on the host, and
 * PowerOn throws their effect away: it rewrites the directories from the survivors and takes the
 * result as the new durable state.
 */
#include "tests/support/power_cut_platform.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr size_t kSector = 512;

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteHostFile(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first pushes out what the stream still buffers, so a write that fails only then is
  // caught by the test below.
  out.close();
  if (!out) throw std::runtime_error("power cut: cannot write " + path);
  ::chmod(path.c_str(), mode);
}

std::string DirectoryOfPath(const std::string& path) { return path.substr(0, path.rfind('/')); }

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Every name in a host directory but . and .. (files, links, anything).
std::vector<std::string> NamesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  // readdir promises no order; sorting makes TakeDiskAsDurable number the same files alike in each
  // run.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

PowerCutPlatform::PowerCutPlatform(platform::TestOptions options)
    : TestPlatform(std::move(options)), random_(seed) {
  for (const std::string* dir : {&this->options().directory, &this->options().driveA, &this->options().driveB}) {
    if (!dir->empty()) directories_.push_back(*dir);
  }
  TakeDiskAsDurable();
}

void PowerCutPlatform::TakeDiskAsDurable() {
  entries_.clear();
  durableEntries_.clear();
  durableBytes_.clear();
  // Handles opened earlier are forgotten too: writes through them still reach the host but are no
  // longer recorded. nextId_ goes on counting, so no number is given twice.
  handles_.clear();
  survivors_.reset();
  for (const std::string& directory : directories_) {
    for (const std::string& name : NamesIn(directory)) {
      const std::string path = directory + "/" + name;
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      const int id = nextId_++;
      entries_[path] = id;
      durableEntries_[path] = id;
      durableBytes_[id] = ReadHostFile(path);
    }
  }
}

std::string PowerCutPlatform::DirectoryOf(char drive) {
  switch (drive) {
    case 'A':
    case 'a':
      return options().driveA;
    case 'B':
    case 'b':
      return options().driveB;
    default:
      return options().directory;
  }
}

std::string PowerCutPlatform::PathOf(std::string_view name) { return disk().Resolve(name).path; }

int PowerCutPlatform::NewFile(const std::string& path) {
  const int id = nextId_++;
  entries_[path] = id;
  return id;
}

std::optional<int> PowerCutPlatform::IdOfHandle(int handle) const {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> PowerCutPlatform::PathOfId(int id) const {
  // A search by value, since entries_ is keyed by path. A file deleted or renamed over while open
  // has no path left, and its writes and flushes are logged with "?".
  for (const auto& [path, file] : entries_) {
    if (file == id) return path;
  }
  return std::nullopt;
}

void PowerCutPlatform::Record(std::string what) {
  ++calls;
  log.push_back(std::move(what));
  // With cutAt 3, the third call raises calls to 3 and the survivors are taken before that call
  // has touched the host. Seeding afresh makes the draws depend on seed alone, not on earlier
  // ones.
  if (cutAt != 0 && calls == cutAt && !survivors_) {
    random_.seed(seed);
    survivors_ = Survivors();
  }
}

std::map<std::string, std::string> PowerCutPlatform::Survivors() {
  std::map<std::string, std::string> kept;
  for (const auto& [path, id] : durableEntries_) {
    const auto durable = durableBytes_.find(id);
    // A file whose directory was flushed but which was never flushed itself keeps its name and
    // comes back empty.
    std::string bytes = durable == durableBytes_.end() ? std::string() : durable->second;
    if (mode == CutMode::kTornSectors) {
      // What the file holds now, where it still has a name; each sector of it that differs from
      // the durable bytes reached the disk or not, and so did the new length.
      const std::optional<std::string> now = PathOfId(id);
      if (now) {
        const std::string current = ReadHostFile(*now);
        const std::string old = bytes;
        const size_t length = random_() % 2 ? current.size() : old.size();
        bytes.assign(length, '\0');
        // With 600 old bytes, 1300 current ones and the new length drawn, sectors start at 0, 512
        // and 1024. The first two are drawn; if the second stays old, bytes 512 to 599 come from
        // old and 600 to 1023 are zeros. The one at 1024 starts past the old end, so its 276 bytes
        // are current.
        for (size_t at = 0; at < length; at += kSector) {
          const size_t n = std::min(kSector, length - at);
          const bool fresh = at >= old.size() || (at < current.size() && random_() % 2);
          const std::string& from = fresh && at < current.size() ? current : old;
          for (size_t i = 0; i < n; ++i) {
            bytes[at + i] = at + i < from.size() ? from[at + i] : '\0';
          }
        }
      }
    }
    kept[path] = std::move(bytes);
  }
  return kept;
}

void PowerCutPlatform::PowerOn() {
  disk().CloseAll();
  handles_.clear();
  if (!survivors_) random_.seed(seed);
  // Must come before the unlinking below, because in the torn mode Survivors reads the current
  // files.
  const std::map<std::string, std::string> kept = survivors_ ? *survivors_ : Survivors();
  std::map<std::string, mode_t> modes;
  for (const std::string& directory : directories_) {
    for (const std::string& name : NamesIn(directory)) {
      const std::string path = directory + "/" + name;
      struct stat st {};
      if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) continue;
        modes[path] = st.st_mode & 07777;
      }
      ::unlink(path.c_str());
    }
  }
  for (const auto& [path, bytes] : kept) {
    auto mode_of = modes.find(path);
    // A file that is back after a delete has no mode on the host to keep and gets 0600.
    WriteHostFile(path, bytes, mode_of == modes.end() ? 0600 : mode_of->second);
  }
  TakeDiskAsDurable();
}

int PowerCutPlatform::FileOpen(std::string_view name, platform::Access access, int& handle) {
  const int error = TestPlatform::FileOpen(name, access, handle);
  if (error != platform::kOk) return error;
  const std::string path = PathOf(name);
  auto it = entries_.find(path);
  int id = 0;
  if (it != entries_.end()) {
    id = it->second;
  } else {
    // A file put there from outside the platform since (a test's fixture): on disk already.
    id = NewFile(path);
    durableEntries_[path] = id;
    durableBytes_[id] = ReadHostFile(path);
  }
  handles_[handle] = id;
  return error;
}

int PowerCutPlatform::FileCreate(std::string_view name, int& handle) {
  Record("create " + std::string(name));
  const int error = TestPlatform::FileCreate(name, handle);
  if (error != platform::kOk) return error;
  const std::string path = PathOf(name);
  auto it = entries_.find(path);
  // A file created over keeps its number, so its old durable bytes stand until the next flush and
  // a cut before that brings them back.
  handles_[handle] = it != entries_.end() ? it->second : NewFile(path);
  return error;
}

int PowerCutPlatform::FileCreateNew(std::string_view name, int& handle) {
  Record("create new " + std::string(name));
  const int error = TestPlatform::FileCreateNew(name, handle);
  if (error != platform::kOk) return error;
  // A new number even where a deleted file had this name, so that file's durable bytes are not
  // taken for this one's.
  handles_[handle] = NewFile(PathOf(name));
  return error;
}

int PowerCutPlatform::FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) {
  if (auto id = IdOfHandle(handle)) {
    const std::optional<std::string> path = PathOfId(*id);
    Record("write " + (path ? BaseName(*path) : std::string("?")));
  }
  return TestPlatform::FileWrite(handle, buffer, done);
}

int PowerCutPlatform::FileTruncate(int handle) {
  if (IdOfHandle(handle)) Record("truncate");
  return TestPlatform::FileTruncate(handle);
}

int PowerCutPlatform::FileFlush(int handle) {
  const std::optional<int> id = IdOfHandle(handle);
  const std::optional<std::string> path = id ? PathOfId(*id) : std::nullopt;
  if (id) Record("flush " + (path ? BaseName(*path) : std::string("?")));
  const int error = TestPlatform::FileFlush(handle);
  // The whole file is read back from the host, so writes made through other handles become durable
  // with it.
  if (error == platform::kOk && id && path) durableBytes_[*id] = ReadHostFile(*path);
  return error;
}

int PowerCutPlatform::FileClose(int handle) {
  handles_.erase(handle);
  return TestPlatform::FileClose(handle);
}

int PowerCutPlatform::FileDelete(std::string_view name) {
  Record("delete " + std::string(name));
  const std::string path = PathOf(name);
  const int error = TestPlatform::FileDelete(name);
  // durableEntries_ keeps the path until the directory is flushed, so a cut before that restores
  // the file.
  if (error == platform::kOk) entries_.erase(path);
  return error;
}

int PowerCutPlatform::FileRename(std::string_view from, std::string_view to) {
  Record("rename " + std::string(from) + " " + std::string(to));
  const std::string source = PathOf(from);
  const int error = TestPlatform::FileRename(from, to);
  if (error != platform::kOk) return error;
  const std::string target = PathOf(to);
  auto it = entries_.find(source);
  const int id = it != entries_.end() ? it->second : nextId_++;
  if (it != entries_.end()) entries_.erase(it);
  // After KV.$$$ is renamed over KV.CNF, this path has the new file's number while durableEntries_
  // still has the old one, so a cut before the directory flush gives the old KV.CNF.
  entries_[target] = id;
  return error;
}

int PowerCutPlatform::DirectoryFlush(char drive) {
  Record("directory flush " + std::string(1, drive == 0 ? 'C' : drive));
  const int error = TestPlatform::DirectoryFlush(drive);
  if (error != platform::kOk) return error;
  const std::string directory = DirectoryOf(drive);
  // Dropping this directory's old entries first makes deletions and renames durable too; copying
  // alone would leave the old names to come back. Other drives keep theirs.
  std::erase_if(durableEntries_, [&](const auto& entry) { return DirectoryOfPath(entry.first) == directory; });
  for (const auto& [path, id] : entries_) {
    if (DirectoryOfPath(path) == directory) durableEntries_[path] = id;
  }
  return error;
}

}  // namespace testing_support
