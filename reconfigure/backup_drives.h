// The drives of the backup menu: the current drive, the other diskette drive that takes the
// insurance backups, and whether a drive can be read.
#pragma once

#include <string>
#include <string_view>

namespace reconfigure {

// The letter of the current drive, "A" to "Z".
char CurrentDrive();

// What DriveReady found.
constexpr int kDriveReadable = 0;
constexpr int kDriveBadDisk = 1;   // the drive answered, but its disk cannot be read
constexpr int kDriveNotReady = 2;  // no disk in the drive (or its door open)
constexpr int kNoSuchDrive = 3;

// Whether the drive named by the first letter of drive (empty: the current drive) can be read; the
// user is never asked anything.
int DriveReady(std::string_view drive);

// The diskette drive the insurance backups go to: "B" when the program runs from A:, else "A".
std::string BackupDrive();

}  // namespace reconfigure
