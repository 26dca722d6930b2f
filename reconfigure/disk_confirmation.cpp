// The disk confirmation of a restore from the backup drive: the drive's files listed as the DIR
// command lists them, then the question whether the right disk is in the drive.
#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/program_state.h"
#include "reconfigure/backup_functions.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"

namespace reconfigure {
namespace {

// "CUSTOMER REC     26800   3-15-96   9:05a": base name and extension in their columns, the size,
// the date and the time of the file's stamp.
std::string ListingLine(const platform::DirEntry& entry) {
  std::string base = entry.name;
  std::string extension;
  if (size_t dot = base.find('.'); dot != std::string::npos) {
    extension = base.substr(dot + 1);
    base.resize(dot);
  }
  const platform::FileStamp& stamp = entry.stamp;
  char line[64];
  std::snprintf(line, sizeof line, "%-8s %-3s%9u  %2d-%02d-%02d  %2d:%02d%c", base.c_str(), extension.c_str(),
                static_cast<unsigned>(entry.size), stamp.month, stamp.day, stamp.year % 100,
                stamp.hour % 12 == 0 ? 12 : stamp.hour % 12, stamp.minute, stamp.hour < 12 ? 'a' : 'p');
  return line;
}

void ShowDirectoryListing(const std::string& drive) {
  common::PrintLine();
  common::PrintLine(" Volume in drive " + drive + " has no label");
  common::PrintLine(" Directory of  " + drive + ":\\");
  common::PrintLine();
  std::vector<platform::DirEntry> found = common::FindFiles(drive + ":*.*");
  if (found.empty()) {
    common::PrintLine("File not found");
    return;
  }
  for (const platform::DirEntry& entry : found) common::PrintLine(ListingLine(entry));
  char summary[64];
  std::snprintf(summary, sizeof summary, "%9zu File(s) %10ld bytes free", found.size(),
                static_cast<long>(common::DiskFree(drive)));
  common::PrintLine(summary);
}

bool Leaving() { return common::ResultKey == kF1 || common::ResultKey == kF10; }

}  // namespace

DiskAnswer ConfirmDisk(const std::string& drive) {
  common::SetColors(15, 0);
  common::ClearScreen();
  ShowDirectoryListing(drive);
  AskBox("IS THE CORRECT DISK INSTALLED? (Y/N): ", 15, 0);
  if (Leaving()) return DiskAnswer::kLeave;
  // Only Y (or Enter) says the disk is right; N, Esc and Up say it is not.
  if (common::ResultKey == 0 && common::LastKeyText == "Y") return DiskAnswer::kRight;
  AskBox("INSTALL CORRECT DISK - Press 'ENTER' When Ready: ", 15, 0);
  if (Leaving()) return DiskAnswer::kLeave;
  return DiskAnswer::kWrong;
}

}  // namespace reconfigure
