// The three functions of the backup menu and the notices they share.
#pragma once

#include <functional>
#include <string>

namespace reconfigure {

// Where a function of the backup menu goes when it ends.
enum class BackupNext { kBackupMenu, kMainMenu };

// A: the .BAK copies put back in the places of the .REC files; always ends at the main menu.
void RestoreBakFiles();
// B: both .REC files copied to the backup drive as insurance backups.
BackupNext MakeInsuranceBackups();
// C: the insurance backups copied back from the backup drive into the current directory.
BackupNext RestoreInsuranceBackups();

// ---- What they share -------------------------------------------------------------------------

// The console's own bell (not the program's error beep).
void ConsoleBeep();
// Waits for one key; ResultKey is left as it was.
void WaitForAnyKey();
// The drive check before every copy to or from the backup drive: true when the drive can be read,
// otherwise its notice (bad disk, open door, no such drive), a key, and false.
bool DriveChecked(const std::string& drive);
// The notice of a copy to or from the backup drive that failed, and a key.
void CopyFailureNotice();
// What an unfinished save or replacement left is put right before the record files are copied:
// true when they are settled, otherwise a notice on row that says why, and false.
bool DataFilesReady(int row);
// Runs work (a copy and the build of its indexes, an erase) with the working box on row, and puts
// back what the box covered once it is done. Returns what work returns: empty when it succeeded,
// else why not.
std::string WhileWorking(int row, const std::function<std::string()>& work);

// The disk confirmation of a restore from the backup drive: the drive's directory listing and the
// question whether the disk is the right one.
enum class DiskAnswer { kRight, kWrong, kLeave };
DiskAnswer ConfirmDisk(const std::string& drive);

}  // namespace reconfigure
