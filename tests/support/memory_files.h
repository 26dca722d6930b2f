// DOS files held in memory for a test platform, so that a test that runs a program thousands of
// times (a fuzz target) pays no system call for a file: no directory search to match a name, no
// descriptor, no mapping, no flush.
//
// MemoryDisk is the current drive's directory: files by their DOS names (matched without regard to
// case, created upper case), each open handle on the file it was opened on (a file deleted or
// renamed over while open stays readable through its handle, as on the host). It follows the rules
// of the host's DOS files that the programs meet: names of one drive only ("C:" or none; A: and B:
// are not ready, as diskette drives without a disk, and other letters name no drive), 8.3 names of
// the characters DOS allows, positions counted from 0, a read past the end coming short, a write
// past it filling the gap with zeros, a created-new file refused when its name is taken (80), a
// read-only file refused for writing and for a rename over it (5). A mapped read is a copy of the bytes the file holds, so code that reads
// through mappings on the host takes the same path here.
//
// MemoryFiles<Base> is a platform (TestPlatform, BatchPlatform) whose DOS files are those of a
// MemoryDisk, which outlives it and can be filled before and read after a run; a program's end
// closes the handles it left open.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_platform.h"
#include "platform/platform.h"

namespace testing_support {

class MemoryDisk {
 public:
  // ---- What a test does with it -----------------------------------------------------------------
  // Writes bytes as the file name (created or replaced whole), or removes it.
  void Put(std::string_view name, std::span<const uint8_t> bytes);
  void Put(std::string_view name, std::string_view bytes);
  void Remove(std::string_view name);
  // Every file gone (open handles keep theirs).
  void Clear();
  // The bytes of the file name, empty when there is none.
  std::string Get(std::string_view name) const;
  bool Has(std::string_view name) const;
  // Makes a file read-only (or writable again).
  void SetReadOnly(std::string_view name, bool readOnly);
  // The free space the drive reports, and the date and time a new file is given.
  int64_t freeSpace = int64_t{1} << 30;
  platform::FileStamp newFileStamp{1996, 3, 15, 9, 5, 0};

  // ---- The platform's DOS file calls (platform.h) ------------------------------------------------
  int Open(std::string_view name, platform::Access access, int& handle);
  int Create(std::string_view name, int& handle);
  int CreateNew(std::string_view name, int& handle);
  int CreateScratch(int& handle);
  int Read(int handle, std::span<uint8_t> buffer, uint32_t& done);
  int Write(int handle, std::span<const uint8_t> buffer, uint32_t& done);
  int Seek(int handle, uint32_t position);
  int ReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  int WriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done);
  int ReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done);
  int ReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                 uint32_t width, std::span<uint8_t> out, uint32_t& done);
  int Tell(int handle, uint32_t& position);
  int Length(int handle, uint32_t& length);
  int Flush(int handle);
  int Truncate(int handle);
  int Close(int handle);
  void CloseAll();
  int Delete(std::string_view name);
  int Rename(std::string_view from, std::string_view to);
  int GiveNewRights(std::string_view name);
  int Attributes(std::string_view name, int& attributes);
  bool Exists(std::string_view name);
  int GetStamp(std::string_view name, platform::FileStamp& stamp);
  int SetStamp(std::string_view name, const platform::FileStamp& stamp);
  int DriveReady(char drive) const;
  int Find(std::string_view pattern, std::vector<platform::DirEntry>& found);

 private:
  struct File {
    std::vector<uint8_t> bytes;
    platform::FileStamp stamp;
    bool readOnly = false;
  };
  struct Handle {
    std::shared_ptr<File> file;  // nullptr: the handle is free
    platform::Access access = platform::Access::kRead;
    uint32_t position = 0;
  };
  // The upper-case name of a DOS name of this drive: 0, or 3 (a bad name, another drive) or 21 (A:
  // or B:, not ready).
  static int Key(std::string_view name, std::string& key);
  File* Find(const std::string& key) const;
  int Adopt(std::shared_ptr<File> file, platform::Access access, int& handle);
  Handle* HandleOf(int handle);

  std::map<std::string, std::shared_ptr<File>> files_;
  std::vector<Handle> handles_;
};

template <class Base>
class MemoryFiles : public Base {
 public:
  template <class... Args>
  explicit MemoryFiles(MemoryDisk& disk, Args&&... args) : Base(std::forward<Args>(args)...), disk_(disk) {}
  ~MemoryFiles() override { disk_.CloseAll(); }

  int FileOpen(std::string_view name, platform::Access access, int& handle) override {
    return disk_.Open(name, access, handle);
  }
  int FileCreate(std::string_view name, int& handle) override { return disk_.Create(name, handle); }
  int FileCreateNew(std::string_view name, int& handle) override { return disk_.CreateNew(name, handle); }
  int FileRead(int handle, std::span<uint8_t> buffer, uint32_t& done) override {
    return disk_.Read(handle, buffer, done);
  }
  int FileWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done) override {
    return disk_.Write(handle, buffer, done);
  }
  int FileSeek(int handle, uint32_t position) override { return disk_.Seek(handle, position); }
  int FileReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    return disk_.ReadAt(handle, position, buffer, done);
  }
  int FileWriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) override {
    return disk_.WriteAt(handle, position, buffer, done);
  }
  int FileReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) override {
    return disk_.ReadMapped(handle, position, buffer, done);
  }
  int FileReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                     uint32_t width, std::span<uint8_t> out, uint32_t& done) override {
    return disk_.ReadFields(handle, position, recordLength, count, offset, width, out, done);
  }
  int ScratchFileCreate(int& handle) override { return disk_.CreateScratch(handle); }
  int FileTell(int handle, uint32_t& position) override { return disk_.Tell(handle, position); }
  int FileLength(int handle, uint32_t& length) override { return disk_.Length(handle, length); }
  int FileFlush(int handle) override { return disk_.Flush(handle); }
  int FileTruncate(int handle) override { return disk_.Truncate(handle); }
  int FileClose(int handle) override { return disk_.Close(handle); }
  int FileDelete(std::string_view name) override { return disk_.Delete(name); }
  int DirectoryFlush(char drive) override { return disk_.DriveReady(drive); }
  int FileRename(std::string_view from, std::string_view to) override { return disk_.Rename(from, to); }
  int GiveNewFileRights(std::string_view name, std::string_view) override { return disk_.GiveNewRights(name); }
  int GetFileAttributes(std::string_view name, int& attributes) override { return disk_.Attributes(name, attributes); }
  bool FileExists(std::string_view name) override {
    // A program's name ("KV.EXE") is the base platform's to look up.
    if (platform::IsProgramName(name)) return Base::FileExists(name);
    return disk_.Exists(name);
  }
  int GetFileStamp(std::string_view name, platform::FileStamp& stamp) override { return disk_.GetStamp(name, stamp); }
  int SetFileStamp(std::string_view name, const platform::FileStamp& stamp) override {
    return disk_.SetStamp(name, stamp);
  }
  int64_t DiskFree(char drive) override { return disk_.DriveReady(drive) == 0 ? disk_.freeSpace : -1; }
  int DriveReady(char drive) override { return disk_.DriveReady(drive); }
  int FindFiles(std::string_view pattern, std::vector<platform::DirEntry>& found) override {
    return disk_.Find(pattern, found);
  }
  [[noreturn]] void StartProgram(std::string_view name) override {
    disk_.CloseAll();
    Base::StartProgram(name);
  }
  [[noreturn]] void EndProgram(int status) override {
    disk_.CloseAll();
    Base::EndProgram(status);
  }

  MemoryDisk& memoryDisk() { return disk_; }

 private:
  MemoryDisk& disk_;
};

}  // namespace testing_support
