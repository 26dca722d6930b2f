// A test platform that cuts the power: it records every call that changes the disk (a write, a
// truncation, a flush, a create, a rename, a delete, a directory flush) and, at a chosen call, takes
// what a real disk would still hold if the power went just before that call. Afterwards
// `PowerOn` puts the drives' directories in that state, so that the next program starts on what
// would have survived.
//
// What survives, as a file system promises it and no more:
//  - a file keeps only what its last flush made durable (a file never flushed: nothing);
//    in the torn mode, each 512-byte sector written since then is kept or dropped at random, and
//    the length is the old or the new one at random;
//  - a directory keeps only the entries its last DirectoryFlush made durable: a file created since
//    is gone, a file deleted since is back (with its durable bytes), a rename since is undone.
// A kill, by contrast, keeps everything; that is what the real-process kill tests show.
//
// Use:
//   PowerCutPlatform disk(options);           // takes the files now there as durable
//   disk.CutBefore(n, mode);                  // 0: count only
//   ... run the operation (it runs on to its end; what follows the cut is thrown away) ...
//   disk.PowerOn();                           // the directories as the cut left them
//   ... start the next program on a new platform, check the data ...
// A first run with cutAt = 0 gives the number of recorded calls (calls), so a test can cut at
// every one of them in turn, in each of kCutModes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/test_platform.h"

namespace testing_support {

enum class CutMode {
  kUnflushedLost,  // every byte written since a file's last flush is lost
  kTornSectors,    // each sector written since a file's last flush is kept or lost at random
};
// Both modes, in the order the tests cut in them.
inline constexpr CutMode kCutModes[] = {CutMode::kUnflushedLost, CutMode::kTornSectors};

class PowerCutPlatform : public platform::TestPlatform {
 public:
  explicit PowerCutPlatform(platform::TestOptions options);

  // The recorded call before which the power goes (counted from 1); 0: no cut.
  int cutAt = 0;
  CutMode mode = CutMode::kUnflushedLost;
  uint32_t seed = 1;
  // The recorded calls so far.
  int calls = 0;
  // One line per recorded call ("write INVOICE.SVJ", "rename KV.$$$ KV.CNF", ...), for messages.
  std::vector<std::string> log;

  // The cut before recorded call `call` (0: none; past the last call: after the writer's end), in
  // mode how, the torn sectors chosen as the call's number has them.
  void CutBefore(int call, CutMode how) {
    cutAt = call;
    mode = how;
    seed = static_cast<uint32_t>(call);
  }
  // The recorded call the cut comes before ("write INVOICE.SVJ"), for messages; "after the end"
  // for a cut past the last call or none.
  std::string CutCall() const {
    return cutAt >= 1 && static_cast<size_t>(cutAt) <= log.size() ? log[static_cast<size_t>(cutAt) - 1]
                                                                     : std::string("after the end");
  }
  // Takes the files now there as durable and forgets the calls recorded so far: what runs from
  // now on is what is counted and cut.
  void StartRecording() {
    TakeDiskAsDurable();
    calls = 0;
    log.clear();
  }

  // True once the cut has been taken.
  bool Cut() const { return survivors_.has_value(); }
  // Closes every file and puts the directories as the cut left them (with no cut taken: as a cut
  // now would leave them). Then takes the new state as durable, so the platform can go on.
  void PowerOn();
  // Takes the files now in the directories as durable (the constructor does it).
  void TakeDiskAsDurable();

  int FileOpen(std::string_view name, platform::Access access, int& handle) override;
  int FileCreate(std::string_view name, int& handle) override;
  int FileCreateNew(std::string_view name, int& handle) override;
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override;
  int FileTruncate(int handle) override;
  int FileFlush(int handle) override;
  int FileClose(int handle) override;
  int FileDelete(std::string_view name) override;
  int FileRename(std::string_view from, std::string_view to) override;
  int DirectoryFlush(char drive) override;

 private:
  // Counts one recorded call and takes the cut when it is the chosen one.
  void Record(std::string what);
  std::map<std::string, std::string> Survivors();
  std::string PathOf(std::string_view name);
  std::string DirectoryOf(char drive);
  int NewFile(const std::string& path);
  std::optional<int> IdOfHandle(int handle) const;
  std::optional<std::string> PathOfId(int id) const;

  std::vector<std::string> directories_;       // the drives' host directories
  std::map<std::string, int> entries_;         // host path -> file, as the directories are now
  std::map<std::string, int> durableEntries_;  // host path -> file, as the last directory flush left them
  std::map<int, std::string> durableBytes_;    // file -> its bytes at its last flush
  std::map<int, int> handles_;                 // open handle -> file
  int nextId_ = 1;
  std::optional<std::map<std::string, std::string>> survivors_;
  std::mt19937 random_;
};

}  // namespace testing_support
