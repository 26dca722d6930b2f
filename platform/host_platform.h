// The part of a platform that both implementations share: DOS files on the host's file system
// (host_disk.h) and the lookup of the suite's programs by their DOS names.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/host_disk.h"
#include "platform/platform.h"

namespace platform {

// True for the name of a program ("KV.EXE", "cnf-kv36.exe"): no drive, extension EXE or COM.
bool IsProgramName(std::string_view name);

// The executable that a program name stands for: the lower-case base name ("kv", "cnf-kv36").
// Empty when the name is not a program name made of letters, digits, "-" and "_".
std::string ProgramFileName(std::string_view name);

class HostPlatform : public Platform {
 public:
  explicit HostPlatform(DriveMap drives) : disk_(std::move(drives)) {}

  int FileOpen(std::string_view name, Access access, int& handle) override {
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
  int DirectoryFlush(char drive) override { return disk_.FlushDirectory(drive); }
  int FileRename(std::string_view from, std::string_view to) override { return disk_.Rename(from, to); }
  int GiveNewFileRights(std::string_view name, std::string_view model) override {
    return disk_.GiveNewRights(name, model);
  }
  int GetFileAttributes(std::string_view name, int& attributes) override {
    return disk_.Attributes(name, attributes);
  }
  bool FileExists(std::string_view name) override {
    if (IsProgramName(name)) return ProgramAvailable(name);
    return disk_.Exists(name);
  }
  int GetFileStamp(std::string_view name, FileStamp& stamp) override { return disk_.GetStamp(name, stamp); }
  int SetFileStamp(std::string_view name, const FileStamp& stamp) override {
    return disk_.SetStamp(name, stamp);
  }
  int64_t DiskFree(char drive) override { return disk_.Free(drive); }
  char CurrentDrive() override { return 'C'; }
  int DriveReady(char drive) override { return disk_.DriveReady(drive); }
  int FindFiles(std::string_view pattern, std::vector<DirEntry>& found) override {
    return disk_.Find(pattern, found);
  }

  HostDisk& disk() { return disk_; }

 protected:
  // True when the program can be started.
  virtual bool ProgramAvailable(std::string_view name) = 0;

 private:
  HostDisk disk_;
};

}  // namespace platform
