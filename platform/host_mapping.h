// Reading host files through read-only mappings of them (mmap): the bytes come straight from the
// host's file cache, with no system call and no copy by the host for each read. Writes made
// through any descriptor of the file show in the mapping at once (the host's file cache is one).
//
// A mapped page of a file that has been cut shorter since it was mapped faults (SIGBUS) when it is
// read. Every copy out of a mapping is guarded: a fault there ends the copy and is reported as a
// read that came short, as a read at the end of the file does, and the program goes on. A fault
// anywhere else is handed to the handler that was there before (the terminal's restore on a
// crash, or the default, which ends the program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The mapping of one open file from its first byte on, made at the first read and made larger as
// the file grows. It holds no descriptor of its own: the caller hands in the one it is for.
class FileMapping {
 public:
  FileMapping() = default;
  ~FileMapping() { Release(); }
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;

  // Copies the bytes from position on into buffer; done: how many the file holds (fewer at its
  // end). 0, or a DOS error when the file cannot be mapped.
  int Read(int fd, uint64_t position, std::span<uint8_t> buffer, uint32_t& done);
  // A write through this process has made the file at least end bytes long.
  void Grew(uint64_t end);
  // The file has been cut to length bytes through this process.
  void Cut(uint64_t length);
  // Unmaps the file.
  void Release();

 private:
  // Makes the mapping cover the file up to end when the file is that long; false when it is not
  // (or cannot be mapped: error set).
  bool Cover(int fd, uint64_t end, int& error);

  uint8_t* base_ = nullptr;
  size_t mapped_ = 0;  // bytes of address space mapped, the file's length and room to grow
  uint64_t known_ = 0;  // the file is at least this long (unless cut by another program)
};

// Reads width bytes at offset of each of count records of recordLength bytes that follow one
// another from position on, into out (count x width bytes), through a window of the file mapped
// for this call only and given back at its end; done: the records the file holds in full. 0, or a
// DOS error when the window cannot be mapped.
int ReadFieldsMapped(int fd, uint64_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                     uint32_t width, std::span<uint8_t> out, uint32_t& done);

}  // namespace platform
