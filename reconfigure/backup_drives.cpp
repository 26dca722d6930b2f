/*
 * Turns the platform's answers about drives into the backup menu's own result codes and picks the
 * drive that takes the backups.
 */
#include "reconfigure/backup_drives.h"

#include "platform/dos_errors.h"
#include "platform/platform.h"

namespace reconfigure {

char CurrentDrive() { return platform::Current().CurrentDrive(); }

int DriveReady(std::string_view drive) {
  char letter = drive.empty() ? '\0' : drive.front();
  switch (platform::Current().DriveReady(letter)) {
    case platform::kOk:
      return kDriveReadable;
    case platform::kDriveNotReady:
      return kDriveNotReady;
    case platform::kPathNotFound:
      return kNoSuchDrive;
    default:
      // Any platform code without its own case counts as an unreadable disk.
      return kDriveBadDisk;
  }
}

std::string BackupDrive() { return CurrentDrive() == 'A' ? "B" : "A"; }

}  // namespace reconfigure
