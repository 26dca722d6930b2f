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
constexpr int kFileExists = 80;
// A read or write that moved fewer bytes than asked (end of file, disk full).
constexpr int kShortTransfer = -1;

}  // namespace platform
