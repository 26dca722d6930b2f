// DOS files on the host's file system.
//
// A DOS name is an optional drive ("A:"), an optional "\" and one 8.3 name. The drives map to host
// directories: the current drive (C:) is the data directory, A: and B: are the directories named
// when the platform is made (the diskette drives). A drive whose directory does not exist is not
// ready (21); a letter that maps to nothing does not exist (3 path not found). A name with "/", an
// inner "\", "." or "..", or control characters never reaches the host (3 path not found), so no
// name can leave its drive's directory.
//
// Only regular files are opened or created over: anything else of that name (a directory, a FIFO,
// a device, a symbolic link) is refused with 5 access denied at once, without blocking, so a pipe
// planted in place of a data file cannot hold a program (and its lock on the directory) for ever.
// A file replaced by a rename must be writable by this process (else 5); the new file first gets
// the old one's permission bits, and its owner and group where the host allows.
//
// Names match host files without regard to case (data copied from a DOS disk often arrives as
// customer.rec); a new file is created with the upper-case name. Handles are small numbers from 5
// on, as DOS gives them; every host descriptor is close-on-exec.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_mapping.h"
#include "platform/platform.h"

namespace platform {

struct DriveMap {
  std::string current;  // host directory of the current drive C:
  std::string driveA;   // host directory of A:, empty for none
  std::string driveB;   // host directory of B:, empty for none
  // Where an overlay that C: does not hold is read from (program_files.h); empty for nowhere.
  std::vector<std::string> programFiles{};
};

class HostDisk {
 public:
  explicit HostDisk(DriveMap drives);
  ~HostDisk();
  HostDisk(const HostDisk&) = delete;
  HostDisk& operator=(const HostDisk&) = delete;

  int Open(std::string_view name, Access access, int& handle);
  int Create(std::string_view name, int& handle);
  int CreateNew(std::string_view name, int& handle);
  int Read(int handle, std::span<uint8_t> buffer, uint32_t& done);
  int Write(int handle, std::span<const uint8_t> buffer, uint32_t& done);
  int Seek(int handle, uint32_t position);
  // pread / pwrite: the descriptor's position stays where it was.
  int ReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  int WriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done);
  // Reads through a read-only mapping of the file, made at the first such read and kept until the
  // handle is closed (host_mapping.h); a descriptor opened without reading gives 5.
  int ReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  // Fields of records through a window mapped for the call (Platform::FileReadFields).
  int ReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                 uint32_t width, std::span<uint8_t> out, uint32_t& done);
  // A new file in a private directory (mode 0700) of TMPDIR (or /tmp), made with O_EXCL and
  // O_NOFOLLOW, mode 0600; the file and the directory are removed at once, so nothing is left.
  int CreateScratch(int& handle);
  int Tell(int handle, uint32_t& position);
  int Length(int handle, uint32_t& length);
  int Flush(int handle);
  int Truncate(int handle);
  int Close(int handle);
  int Delete(std::string_view name);
  // fsync of the drive's directory itself (its entries: files created, renamed, deleted).
  int FlushDirectory(char drive);
  int Rename(std::string_view from, std::string_view to);
  int Attributes(std::string_view name, int& attributes);
  int GiveNewRights(std::string_view name, std::string_view model);
  bool Exists(std::string_view name);
  int GetStamp(std::string_view name, FileStamp& stamp);
  int SetStamp(std::string_view name, const FileStamp& stamp);
  int64_t Free(char drive);
  int DriveReady(char drive);
  int Find(std::string_view pattern, std::vector<DirEntry>& found);
  void CloseAll();

  const DriveMap& drives() const { return drives_; }

  // The host path of a DOS name: error 0 and the path of the existing file (matched without regard
  // to case) or, when there is none, of the upper-case name in the drive's directory.
  struct Resolved {
    int error = 0;
    std::string path;
    bool exists = false;
  };
  Resolved Resolve(std::string_view name) const;

  // The rights of a file new to its drive's directory: 0666 less the file-creation mask, and no
  // more than the data's own customer file there (CUSTOMER.REC) has, so a directory of private data
  // gets private new files (a settings file, a packing list, an index built where none was).
  mode_t NewFileMode(std::string_view name) const;

 private:
  // The host directory of a drive letter (0 = current): error 3 when there is no such drive, 21
  // when its directory is missing.
  int DriveDirectory(char drive, std::string& directory) const;
  int FdOf(int handle) const;
  // Takes a free handle for an open descriptor; 4 (and the descriptor closed) when none is free.
  int Adopt(int fd, int& handle);

  DriveMap drives_;
  std::vector<int> fds_;  // fds_[handle - kFirstHandle], -1 when free
  std::vector<FileMapping> mappings_;  // the mapping of each handle's file, when it has been read so
};

// True when text is a single DOS file name (8.3, with or without the extension) made only of the
// characters DOS allows in names.
bool IsDosFileName(std::string_view text);

// DOS wildcard matching of an 8.3 name ("*.CTN", "MAY?.*"), without regard to case.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

// Maps an errno value to the DOS error number the programs expect.
int DosErrorFromErrno(int error);

}  // namespace platform
