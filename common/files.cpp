// File and disk services: DOS error numbers, never a program stop.
#include <algorithm>
#include <array>
#include <climits>

#include "common/console.h"
#include "common/result.h"

namespace common {
namespace {

// Longer names are cut to this length, not refused.
constexpr size_t kMaxName = 79;
constexpr int kInvalidAccess = 12;

std::string_view CutName(std::string_view name) { return name.substr(0, std::min(name.size(), kMaxName)); }

// Creates the temporary file beside a file as a new file, so that whatever is found under its
// name (a link planted there, a hard link to another file) is never opened or written through. A
// temporary left by a run that was stopped half way is removed (the name only) and made afresh:
// one program at a time works in a directory, so nobody else is writing it.
int CreateTemporary(const std::string& temporary, int& handle) {
  auto& host = platform::Current();
  int error = host.FileCreateNew(temporary, handle);
  // Only one retry is made. If the old temporary cannot be deleted, the caller gets kFileExists
  // from the first attempt.
  if (error == platform::kFileExists && host.FileDelete(temporary) == platform::kOk) {
    error = host.FileCreateNew(temporary, handle);
  }
  return error;
}

// The temporary beside a file is private while it is written. When it takes the place of a file,
// the rename gives it that file's rights; when there is none yet, it gets the rights of a new file
// (less any that model, the file it copies, lacks).
int RightsOfANewFile(const std::string& temporary, std::string_view name, std::string_view model) {
  auto& host = platform::Current();
  int attributes = 0;
  // Only a clear "not found" leads to new rights. If the file is there, or its attributes cannot
  // be read, the temporary is left as it is.
  if (host.GetFileAttributes(name, attributes) != platform::kFileNotFound) return platform::kOk;
  return host.GiveNewFileRights(temporary, model);
}

// Writes bytes into the open file, flushes and closes it: 0 or the first error (-1 short write).
int WriteAndClose(int handle, std::span<const uint8_t> bytes) {
  uint32_t done = 0;
  int writeError = 0;
  // For empty bytes BlockWrite returns without touching its results, so the zeros set above make
  // an empty file a success. Flush and close run even after a failed write, so the handle is not
  // left open.
  BlockWrite(handle, bytes, done, writeError);
  int flushError = FileFlush(handle);
  int closeError = FileClose(handle);
  return FirstError(writeError, FirstError(flushError, closeError));
}

}  // namespace

// The search for the dot starts after the last ":" or "\", so a dot in a directory name is not
// taken for the extension: "A.B\FILE" gives "A.B\FILE.$$$". Names that differ only in their
// extension share one temporary, so they must not be written at the same time.
std::string TemporaryBeside(std::string_view name) {
  std::string temporary(name);
  size_t start = temporary.find_last_of(":\\");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = temporary.find('.', start);
  if (dot != std::string::npos) temporary.erase(dot);
  return temporary + ".$$$";
}

// Writes under the final name itself, so a failure half way leaves a partial file there.
// ReplaceFileBytes is the one that keeps the old contents until the new ones are complete.
int WriteFileBytes(std::string_view name, std::span<const uint8_t> bytes) {
  int handle = 0;
  int error = FileCreate(name, 0, handle);
  if (error != 0) return error;
  return WriteAndClose(handle, bytes);
}

// The old file stays untouched until the rename, which comes only after the bytes are written,
// flushed and closed and the rights are set. A failure after the temporary was created removes it
// again and reports the first error.
int ReplaceFileBytes(std::string_view name, std::span<const uint8_t> bytes) {
  if (name.empty()) return platform::kPathNotFound;
  // The name is cut before the temporary's name is built, so both come from the same name.
  name = CutName(name);
  std::string temporary = TemporaryBeside(name);
  int handle = 0;
  int error = CreateTemporary(temporary, handle);
  if (error != 0) return error;
  error = WriteAndClose(handle, bytes);
  // The bytes come from memory, so there is no source file whose rights could set a limit.
  if (error == 0) error = RightsOfANewFile(temporary, name, {});
  if (error == 0) error = platform::Current().FileRename(temporary, name);
  if (error != 0) return FirstError(error, FileDelete(temporary));
  return error;
}

std::string DosErrorText(std::string_view name, int error) {
  int attributes = 0;
  // Looked up before the switch because a directory or device can show up as "access denied" or
  // "file exists"; for those two errors the text then says "Not A File". An empty name skips the
  // lookup.
  const bool notAFile = !name.empty() && platform::Current().GetFileAttributes(CutName(name), attributes) == 0 &&
                        (attributes & (platform::kAttrDirectory | platform::kAttrDevice)) != 0;
  switch (error) {
    case platform::kShortTransfer:
      return "Not Enough Disk Space";
    case platform::kFileNotFound:
      return "File Not Found";
    case platform::kPathNotFound:
      return "Path Not Found";
    case platform::kTooManyOpenFiles:
      return "Too Many Open Files";
    case platform::kAccessDenied:
    case platform::kFileExists:
      if (notAFile) return "Not A File";
      return error == platform::kAccessDenied ? "Access Denied" : "File Exists";
    case platform::kInvalidHandle:
      return "Invalid Handle";
    case platform::kDriveNotReady:
      return "Drive Not Ready";
    default:
      return "DOS Error " + std::to_string(error);
  }
}

bool FileExists(std::string_view name) {
  if (name.empty()) return false;
  return platform::Current().FileExists(CutName(name));
}

int FileDelete(std::string_view name) {
  if (name.empty()) return platform::kPathNotFound;
  return platform::Current().FileDelete(CutName(name));
}

// The attributes argument is accepted but has no effect.
int FileCreate(std::string_view name, int /*attributes*/, int& handle) {
  if (name.empty()) return platform::kPathNotFound;
  return platform::Current().FileCreate(CutName(name), handle);
}

int FileOpen(std::string_view name, int access, int /*share*/, int& handle) {
  if (name.empty()) return platform::kPathNotFound;
  // Only the low two bits choose the mode: an access of 66 gives 2. The other bits and the share
  // argument are ignored, and mode 3 is refused before the platform is asked.
  int mode = access & 3;
  if (mode == 3) return kInvalidAccess;
  return platform::Current().FileOpen(CutName(name), static_cast<platform::Access>(mode), handle);
}

int FileOpen(std::string_view name, platform::Access access, int& handle) {
  return FileOpen(name, static_cast<int>(access), 0, handle);
}

int FileCreateNew(std::string_view name, int& handle) {
  if (name.empty()) return platform::kPathNotFound;
  return platform::Current().FileCreateNew(CutName(name), handle);
}

int FileClose(int handle) { return platform::Current().FileClose(handle); }

// An empty buffer leaves done and error as they were, so callers must set both beforehand. Reading
// 100 bytes into a buffer of 128 gives done = 100 and kShortTransfer, so the end of a file also
// shows up as an error here.
void BlockRead(int handle, std::span<uint8_t> buffer, uint32_t& done, int& error) {
  if (buffer.empty()) return;
  uint32_t moved = 0;
  int result = platform::Current().FileRead(handle, buffer, moved);
  done = moved;
  if (result != platform::kOk) {
    error = result;
  } else {
    error = moved < buffer.size() ? platform::kShortTransfer : platform::kOk;
  }
}

// Follows BlockRead's rules for done and error. A write that moves fewer bytes than asked gives
// kShortTransfer, which DosErrorText words as a lack of disk space.
void BlockWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done, int& error) {
  if (buffer.empty()) return;
  uint32_t moved = 0;
  int result = platform::Current().FileWrite(handle, buffer, moved);
  done = moved;
  if (result != platform::kOk) {
    error = result;
  } else {
    error = moved < buffer.size() ? platform::kShortTransfer : platform::kOk;
  }
}

int FileFlush(int handle) { return platform::Current().FileFlush(handle); }

int FileTruncate(int handle) { return platform::Current().FileTruncate(handle); }

// Positions count from 1, which leaves 0 free to mean failure. The limit of INT32_MAX - 1 is
// applied before adding 1, so the sum cannot overflow.
int32_t FilePos(int handle) {
  uint32_t position = 0;
  if (platform::Current().FileTell(handle, position) != platform::kOk) return 0;
  return static_cast<int32_t>(std::min<uint32_t>(position, INT32_MAX - 1)) + 1;
}

// Takes the 1-based positions that FilePos returns; 0 and negative values go to the start of the
// file.
int FileSeek(int handle, int32_t position) {
  return platform::Current().FileSeek(handle, static_cast<uint32_t>(std::max<int32_t>(position, 1) - 1));
}

int SeekRecord(int handle, int recordLength, int32_t recordNumber) {
  // Records count from 1: record 3 of length 128 starts at 256. The product is formed in 64 bits
  // so that it cannot overflow before the clamp, and record 0 (-128) ends up at offset 0.
  int64_t offset = (static_cast<int64_t>(recordNumber) - 1) * recordLength;
  offset = std::clamp<int64_t>(offset, 0, UINT32_MAX);
  return platform::Current().FileSeek(handle, static_cast<uint32_t>(offset));
}

// Returns the length in bytes, not a 1-based position as FilePos does. 0 stands for an empty file
// and for a failure alike, and lengths beyond INT32_MAX are reported as INT32_MAX.
int32_t SeekEnd(int handle) {
  uint32_t length = 0;
  if (platform::Current().FileLength(handle, length) != platform::kOk) return 0;
  if (platform::Current().FileSeek(handle, length) != platform::kOk) return 0;
  return static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX));
}

// Gives the same value as SeekEnd but makes no seek; here too 0 can mean a failure.
int32_t FileSize(int handle) {
  uint32_t length = 0;
  if (platform::Current().FileLength(handle, length) != platform::kOk) return 0;
  return static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX));
}

// Only the first character counts, so "c:" asks for 'C'; an empty drive passes 0. -1 means
// failure, and more free space than INT32_MAX is reported as INT32_MAX.
int32_t DiskFree(std::string_view drive) {
  char letter = drive.empty() ? 0 : drive[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  int64_t free = platform::Current().DiskFree(letter);
  if (free < 0) return -1;
  return static_cast<int32_t>(std::min<int64_t>(free, INT32_MAX));
}

// month is also the error flag: it becomes -1 on failure and keeps its value on success, so a
// caller that needs the month afterwards must keep a copy.
void SetFileStamp(std::string_view name, int& month, int day, int year, int hour, int minute, int second) {
  if (name.empty()) {
    month = -1;
    return;
  }
  // Years below 1980 are taken as two-digit ones: 95 becomes 1995, while 1980 stays as it is.
  platform::FileStamp stamp{year >= 1980 ? year : year + 1900, month, day, hour, minute, second};
  if (platform::Current().SetFileStamp(CutName(name), stamp) != platform::kOk) month = -1;
}

// Copies into a temporary and renames it last, so an existing destination keeps its old contents
// if any step before that fails.
int FileCopy(std::string_view source, std::string_view destination) {
  if (source.empty() || destination.empty()) return platform::kPathNotFound;
  source = CutName(source);
  destination = CutName(destination);
  auto& host = platform::Current();
  int from = 0;
  int error = host.FileOpen(source, platform::Access::kRead, from);
  if (error != platform::kOk) return error;

  std::string temporary = TemporaryBeside(destination);
  int to = 0;
  error = CreateTemporary(temporary, to);
  if (error != platform::kOk) return FirstError(error, host.FileClose(from));
  // For use only while both handles are open: it closes them, deletes the temporary and keeps why
  // as the error to report.
  auto fail = [&](int why) {
    return FirstError(why, FirstError(host.FileClose(from), FirstError(host.FileClose(to), host.FileDelete(temporary))));
  };
  std::array<uint8_t, 2048> block{};
  while (true) {
    uint32_t got = 0;
    if (int readError = host.FileRead(from, block, got); readError != platform::kOk) return fail(readError);
    if (got == 0) break;
    uint32_t put = 0;
    if (int writeError = host.FileWrite(to, std::span<const uint8_t>(block.data(), got), put); writeError != platform::kOk) {
      return fail(writeError);
    }
    // The platform can report success and still have written less than asked, so the count is
    // checked too.
    if (put != got) return fail(platform::kShortTransfer);
    // A block that is not full is the last one: 5000 bytes come as 2048, 2048 and 904. A file of
    // exactly 4096 bytes ends at the empty third read instead.
    if (got < block.size()) break;
  }
  if (int flushError = host.FileFlush(to); flushError != platform::kOk) return fail(flushError);
  // Both files are closed even if one close fails. From here on fail must not be used, as it would
  // close them again.
  if (int closeError = FirstError(host.FileClose(to), host.FileClose(from)); closeError != platform::kOk) {
    return FirstError(closeError, host.FileDelete(temporary));
  }
  platform::FileStamp stamp;
  // A source stamp that cannot be read is no error, and the copy keeps its own; failing to set one
  // that was read abandons the copy. It is set before the rename, so the destination appears with
  // its stamp in place.
  if (host.GetFileStamp(source, stamp) == platform::kOk) {
    if (int stampError = host.SetFileStamp(temporary, stamp); stampError != platform::kOk) {
      return FirstError(stampError, host.FileDelete(temporary));
    }
  }
  // A destination that is there passes its rights on through the rename; a first copy is never
  // open to more users than its source (a private customer file gets a private backup).
  if (int rightsError = RightsOfANewFile(temporary, destination, source); rightsError != platform::kOk) {
    return FirstError(rightsError, host.FileDelete(temporary));
  }
  if (int renameError = host.FileRename(temporary, destination); renameError != platform::kOk) {
    return FirstError(renameError, host.FileDelete(temporary));
  }
  return platform::kOk;
}

// The pattern is passed on uncut, and no error code reaches the caller: the list holds whatever
// the platform put into it.
std::vector<platform::DirEntry> FindFiles(std::string_view pattern) {
  std::vector<platform::DirEntry> found;
  platform::Current().FindFiles(pattern, found);
  return found;
}

}  // namespace common
