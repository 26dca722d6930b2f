// DOS error numbers as the programs see them from the file services.
#pragma once

namespace platform {

constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kDriveNotReady = 21;
// "Create new file" found a file (or a link) of that name already there.
constexpr int kFileExists = 80;
// A read or write that moved fewer bytes than asked (end of file, disk full).
constexpr int kShortTransfer = -1;

// File attributes as the DOS "get file attributes" service gives them.
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrDirectory = 0x10;
// Not a DOS attribute of a disk file: the name is a device, a pipe, a link or another thing that
// is neither a file nor a directory.
constexpr int kAttrDevice = 0x40;

}  // namespace platform
