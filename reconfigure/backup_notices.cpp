// The notices of the backup menu's functions: the drive check, the copy failure, and files that are
// not ready to be copied.
#include <array>

#include "common/console.h"
#include "common/dialogue.h"
#include "platform/platform.h"
#include "reconfigure/backup_drives.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/data_file_replace.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {

void ConsoleBeep() {
  // The PC console's bell: 800 Hz for about a quarter of a second.
  static constexpr std::array<platform::Note, 1> kBell{{{800, 5}}};
  platform::Current().Sound(kBell);
}

void WaitForAnyKey() { common::WaitKeyPress(); }

bool DriveChecked(const std::string& drive) {
  int result = DriveReady(drive);
  if (result == kDriveReadable) return true;
  const char* what = result == kDriveBadDisk    ? ": -- BAD DISK: "
                     : result == kDriveNotReady ? ": - OPEN DOOR: "
                                                : ": - NO SUCH DRIVE: ";
  common::DrawBox(22, 20, 24, 60, 79, 112);
  common::ShowPrompt(" ERROR: DRIVE " + drive + what, 23, 0, 207, false);
  common::ShowCursor(true);
  ConsoleBeep();
  WaitForAnyKey();
  return false;
}

void CopyFailureNotice() {
  ConsoleBeep();
  common::DrawBox(22, 19, 24, 61, 79, 112);
  common::ShowPrompt(" COPY FAILURE - UNABLE TO COPY FILE: ", 23, 0, 207, true);
  WaitForAnyKey();
}

bool DataFilesReady(int row) {
  std::string failure = SettleDataFiles();
  if (failure.empty()) return true;
  ConsoleBeep();
  NoticeBox("DATA FILES NOT READY: " + common::UpperCase(failure), row);
  return false;
}

std::string WhileWorking(int row, const std::function<std::string()>& work) {
  common::ScreenRegion under = common::SaveRegion(row - 1, 32, row + 1, 49);
  common::WorkingBox(row);
  common::WaitTicks(1);  // the box shows while the files are written
  std::string failure = work();
  common::RestoreRegion(under);
  return failure;
}

}  // namespace reconfigure
