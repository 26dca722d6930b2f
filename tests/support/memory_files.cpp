/*
 * Keeps a disk's files in memory and answers with the platform's DOS error codes. A name is turned
 * by Key into the key of files_, while a handle number leads through HandleOf to a slot of
 * handles_ that holds the file, its access and its position. Names and handles share ownership of
 * a file, so one that is deleted or replaced lives on for the handles still open on it. Reads and
 * writes at the current position go through ReadAt and WriteAt, which do the copying and the
 * checks.
 */
#include "tests/support/memory_files.h"

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "platform/host_disk.h"

namespace testing_support {
namespace {

// A handle number is this plus the slot in handles_: slot 0 is handle 5, and a lower number is
// invalid.
constexpr int kFirstHandle = 5;
// Also the largest value a uint32_t position or length can hold.
constexpr uint64_t kLargestFile = UINT32_MAX;

bool Readable(platform::Access access) { return access != platform::Access::kWrite; }
bool Writable(platform::Access access) { return access != platform::Access::kRead; }

// The current drive only: the diskette drives A: and B: have no disk (not ready), and every other
// letter names no drive.
int DriveReadyOf(char drive) {
  if (drive == 0 || drive == 'C' || drive == 'c') return platform::kOk;
  if (drive == 'A' || drive == 'B' || drive == 'a' || drive == 'b') return platform::kDriveNotReady;
  return platform::kPathNotFound;
}

}  // namespace

// Strips a drive and one leading backslash, then folds case, so "c:\customer.rec" and
// "CUSTOMER.REC" give the same key. A further path is not followed: what is left must be a plain
// DOS file name. The key is set only on success.
int MemoryDisk::Key(std::string_view name, std::string& key) {
  if (name.size() >= 2 && name[1] == ':') {
    if (int error = DriveReadyOf(name[0]); error != platform::kOk) return error;
    name.remove_prefix(2);
  }
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  if (!platform::IsDosFileName(name)) return platform::kPathNotFound;
  key = common::UpperCase(name);
  return platform::kOk;
}

MemoryDisk::File* MemoryDisk::Find(const std::string& key) const {
  auto found = files_.find(key);
  return found == files_.end() ? nullptr : found->second.get();
}

// Takes the first free slot, so a closed number is given out again: with 5, 6 and 7 open, closing
// 6 makes the next opening 6. Each opening has its own access and position, even on a file that is
// already open.
int MemoryDisk::Adopt(std::shared_ptr<File> file, platform::Access access, int& handle) {
  auto free = std::find_if(handles_.begin(), handles_.end(), [](const Handle& h) { return h.file == nullptr; });
  if (free == handles_.end()) free = handles_.insert(handles_.end(), Handle{});
  free->file = std::move(file);
  free->access = access;
  free->position = 0;
  handle = kFirstHandle + static_cast<int>(free - handles_.begin());
  return platform::kOk;
}

// Null for a number out of range or a closed slot. The pointer leads into handles_, so it must not
// be kept across Adopt, which may grow the vector and move its slots.
MemoryDisk::Handle* MemoryDisk::HandleOf(int handle) {
  const int at = handle - kFirstHandle;
  if (at < 0 || at >= static_cast<int>(handles_.size()) || handles_[static_cast<size_t>(at)].file == nullptr) {
    return nullptr;
  }
  return &handles_[static_cast<size_t>(at)];
}

// Puts a new File under the name instead of changing the old one: handles already open keep the
// old bytes, and a read-only mark on the old file does not stop it. A name that Key refuses is
// passed over silently.
void MemoryDisk::Put(std::string_view name, std::span<const uint8_t> bytes) {
  std::string key;
  if (Key(name, key) != platform::kOk) return;
  auto file = std::make_shared<File>();
  file->bytes.assign(bytes.begin(), bytes.end());
  file->stamp = newFileStamp;
  files_[key] = std::move(file);
}

void MemoryDisk::Put(std::string_view name, std::string_view bytes) {
  Put(name, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Unlike Delete, this removes a read-only file too.
void MemoryDisk::Remove(std::string_view name) {
  std::string key;
  if (Key(name, key) == platform::kOk) files_.erase(key);
}

void MemoryDisk::Clear() { files_.clear(); }

// A missing file and an empty one both give an empty string; Has tells them apart.
std::string MemoryDisk::Get(std::string_view name) const {
  std::string key;
  if (Key(name, key) != platform::kOk) return {};
  const File* file = Find(key);
  return file == nullptr ? std::string() : std::string(file->bytes.begin(), file->bytes.end());
}

bool MemoryDisk::Has(std::string_view name) const {
  std::string key;
  return Key(name, key) == platform::kOk && Find(key) != nullptr;
}

// The mark is looked at when a file is opened, so a handle already open for writing can go on
// writing.
void MemoryDisk::SetReadOnly(std::string_view name, bool readOnly) {
  std::string key;
  if (Key(name, key) != platform::kOk) return;
  if (File* file = Find(key)) file->readOnly = readOnly;
}

int MemoryDisk::Open(std::string_view name, platform::Access access, int& handle) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  auto found = files_.find(key);
  if (found == files_.end()) return platform::kFileNotFound;
  if (found->second->readOnly && Writable(access)) return platform::kAccessDenied;
  return Adopt(found->second, access, handle);
}

int MemoryDisk::Create(std::string_view name, int& handle) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  // A missing key is added here with a null file, which the branch below must fill: Open and
  // Delete use an entry's file without a null test.
  std::shared_ptr<File>& file = files_[key];
  if (file == nullptr) {
    file = std::make_shared<File>();
    file->stamp = newFileStamp;
  } else if (file->readOnly) {
    return platform::kAccessDenied;
  }
  // The file is emptied in place, so other handles open on it see it empty as well; an existing
  // file keeps its stamp.
  file->bytes.clear();
  return Adopt(file, platform::Access::kReadWrite, handle);
}

int MemoryDisk::CreateNew(std::string_view name, int& handle) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  // Must come before Create, which would empty the existing file.
  if (Find(key) != nullptr) return platform::kFileExists;
  return Create(name, handle);
}

// The file never enters files_, so no name or search finds it, and its bytes go when its handle is
// closed.
int MemoryDisk::CreateScratch(int& handle) {
  auto file = std::make_shared<File>();
  file->stamp = newFileStamp;
  return Adopt(std::move(file), platform::Access::kReadWrite, handle);
}

int MemoryDisk::Read(int handle, std::span<uint8_t> buffer, uint32_t& done) {
  Handle* h = HandleOf(handle);
  done = 0;
  if (h == nullptr) return platform::kInvalidHandle;
  if (!Readable(h->access)) return platform::kAccessDenied;
  int error = ReadAt(handle, h->position, buffer, done);
  // Moves by what was read, not by what was asked for; at the end of the file done is 0 and the
  // result still kOk.
  h->position += done;
  return error;
}

int MemoryDisk::Write(int handle, std::span<const uint8_t> buffer, uint32_t& done) {
  Handle* h = HandleOf(handle);
  done = 0;
  if (h == nullptr) return platform::kInvalidHandle;
  // WriteAt checks the access and leaves done at 0 on an error, so the position then stays where
  // it was.
  int error = WriteAt(handle, h->position, buffer, done);
  h->position += done;
  return error;
}

// A position past the end is accepted: a read there gives nothing, and a write fills the gap.
int MemoryDisk::Seek(int handle, uint32_t position) {
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  h->position = position;
  return platform::kOk;
}

int MemoryDisk::ReadAt(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  Handle* h = HandleOf(handle);
  done = 0;
  if (h == nullptr) return platform::kInvalidHandle;
  if (!Readable(h->access)) return platform::kAccessDenied;
  const std::vector<uint8_t>& bytes = h->file->bytes;
  // Also keeps the subtraction below from wrapping. In a file of 10 bytes, a read of 5 at position
  // 8 gives 2.
  if (position >= bytes.size()) return platform::kOk;
  done = static_cast<uint32_t>(std::min<size_t>(buffer.size(), bytes.size() - position));
  std::memcpy(buffer.data(), bytes.data() + position, done);
  return platform::kOk;
}

int MemoryDisk::WriteAt(int handle, uint32_t position, std::span<const uint8_t> buffer, uint32_t& done) {
  Handle* h = HandleOf(handle);
  done = 0;
  if (h == nullptr) return platform::kInvalidHandle;
  if (!Writable(h->access)) return platform::kAccessDenied;
  if (buffer.empty()) return platform::kOk;
  // As on a full disk, a file grows no further than the largest a DOS file can be.
  const uint64_t end = std::min<uint64_t>(uint64_t{position} + buffer.size(), kLargestFile);
  // The sum is made in 64 bits so that it cannot wrap: 10 bytes at position 4294967290 end at
  // 4294967295, and done is 5. With no room left, done is 0 and the result kOk.
  if (end <= position) return platform::kOk;
  std::vector<uint8_t>& bytes = h->file->bytes;
  // Bytes between the old end and position become zeros.
  if (bytes.size() < end) bytes.resize(static_cast<size_t>(end));
  done = static_cast<uint32_t>(end - position);
  std::memcpy(bytes.data() + position, buffer.data(), done);
  return platform::kOk;
}

int MemoryDisk::ReadMapped(int handle, uint32_t position, std::span<uint8_t> buffer, uint32_t& done) {
  return ReadAt(handle, position, buffer, done);
}

// Gathers one field from successive records, packed together in out; done counts records, not
// bytes. With position 100, records of 20, offset 4 and width 3, record r is copied from 104 + 20r
// to 3r in out.
int MemoryDisk::ReadFields(int handle, uint32_t position, uint32_t recordLength, uint32_t count, uint32_t offset,
                           uint32_t width, std::span<uint8_t> out, uint32_t& done) {
  done = 0;
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  if (!Readable(h->access)) return platform::kAccessDenied;
  // Refuses a field that runs past its record, and a record length of 0, which would be divided by
  // below.
  if (recordLength == 0 || uint64_t{offset} + width > recordLength) return platform::kNoMapping;
  // No more records than out has room for; a width of 0 needs no room and must not be divided by.
  if (width != 0) count = static_cast<uint32_t>(std::min<uint64_t>(count, out.size() / width));
  const std::vector<uint8_t>& bytes = h->file->bytes;
  // Only whole records count: 250 bytes read from position 100 in records of 20 hold 7, and the
  // last 10 bytes are left out.
  const uint64_t held = bytes.size() > position ? (bytes.size() - position) / recordLength : 0;
  done = static_cast<uint32_t>(std::min<uint64_t>(count, held));
  for (uint32_t r = 0; r < done; ++r) {
    std::memcpy(out.data() + size_t{r} * width, bytes.data() + position + uint64_t{r} * recordLength + offset, width);
  }
  return platform::kOk;
}

int MemoryDisk::Tell(int handle, uint32_t& position) {
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  position = h->position;
  return platform::kOk;
}

int MemoryDisk::Length(int handle, uint32_t& length) {
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  length = static_cast<uint32_t>(h->file->bytes.size());
  return platform::kOk;
}

// Writes reach the file's bytes at once, so only the handle is checked.
int MemoryDisk::Flush(int handle) { return HandleOf(handle) == nullptr ? platform::kInvalidHandle : platform::kOk; }

int MemoryDisk::Truncate(int handle) {
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  if (!Writable(h->access)) return platform::kAccessDenied;
  // The smaller of the two, so a position past the end does not make the file grow.
  h->file->bytes.resize(std::min<size_t>(h->file->bytes.size(), h->position));
  return platform::kOk;
}

int MemoryDisk::Close(int handle) {
  Handle* h = HandleOf(handle);
  if (h == nullptr) return platform::kInvalidHandle;
  // The slot is emptied, not erased, since erasing it would shift the numbers of the handles after
  // it.
  h->file = nullptr;
  return platform::kOk;
}

// Numbers start again at 5 after this; named files stay on the disk.
void MemoryDisk::CloseAll() { handles_.clear(); }

int MemoryDisk::Delete(std::string_view name) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  auto found = files_.find(key);
  if (found == files_.end()) return platform::kFileNotFound;
  if (found->second->readOnly) return platform::kAccessDenied;
  files_.erase(found);
  return platform::kOk;
}

int MemoryDisk::Rename(std::string_view from, std::string_view to) {
  std::string fromKey, toKey;
  if (int error = Key(from, fromKey); error != platform::kOk) return error;
  if (int error = Key(to, toKey); error != platform::kOk) return error;
  auto source = files_.find(fromKey);
  if (source == files_.end()) return platform::kFileNotFound;
  // Comes after the search, so a missing file renamed to itself is still kFileNotFound, and before
  // the target's read-only test, which would otherwise refuse a read-only file its own name.
  if (fromKey == toKey) return platform::kOk;
  auto target = files_.find(toKey);
  if (target != files_.end() && target->second->readOnly) return platform::kAccessDenied;
  // Held here before the erase, which would otherwise drop the name's share of the file. A file
  // already under the new name is replaced.
  std::shared_ptr<File> file = source->second;
  files_.erase(source);
  files_[toKey] = std::move(file);
  return platform::kOk;
}

// Changes nothing; it only tells whether the file is there.
int MemoryDisk::GiveNewRights(std::string_view name) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  return Find(key) == nullptr ? platform::kFileNotFound : platform::kOk;
}

int MemoryDisk::Attributes(std::string_view name, int& attributes) {
  attributes = 0;
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  const File* file = Find(key);
  if (file == nullptr) return platform::kFileNotFound;
  if (file->readOnly) attributes |= platform::kAttrReadOnly;
  return platform::kOk;
}

bool MemoryDisk::Exists(std::string_view name) {
  std::string key;
  return Key(name, key) == platform::kOk && Find(key) != nullptr;
}

int MemoryDisk::GetStamp(std::string_view name, platform::FileStamp& stamp) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  const File* file = Find(key);
  if (file == nullptr) return platform::kFileNotFound;
  stamp = file->stamp;
  return platform::kOk;
}

int MemoryDisk::SetStamp(std::string_view name, const platform::FileStamp& stamp) {
  std::string key;
  if (int error = Key(name, key); error != platform::kOk) return error;
  File* file = Find(key);
  if (file == nullptr) return platform::kFileNotFound;
  if (file->readOnly) return platform::kAccessDenied;
  file->stamp = stamp;
  file->stamp.second -= file->stamp.second % 2;  // DOS keeps seconds in steps of two
  return platform::kOk;
}

int MemoryDisk::DriveReady(char drive) const { return DriveReadyOf(drive); }

// Finding nothing is kOk with an empty list, not an error. A bare "C:\" is stripped to nothing and
// so lists all named files.
int MemoryDisk::Find(std::string_view pattern, std::vector<platform::DirEntry>& found) {
  found.clear();
  if (pattern.size() >= 2 && pattern[1] == ':') {
    if (int error = DriveReady(pattern[0]); error != platform::kOk) return error;
    pattern.remove_prefix(2);
  }
  if (!pattern.empty() && pattern.front() == '\\') pattern.remove_prefix(1);
  if (pattern.empty()) pattern = "*.*";
  for (const auto& [name, file] : files_) {  // in name order, as the host's search is sorted
    if (!platform::MatchesDosPattern(pattern, name)) continue;
    found.push_back({name, static_cast<uint32_t>(file->bytes.size()), file->stamp});
  }
  return platform::kOk;
}

}  // namespace testing_support
