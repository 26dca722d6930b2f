#include "packing/list_files.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/settings.h"
#include "packing/screen_helpers.h"
#include "packing/packing_state.h"
#include "platform/host_disk.h"
#include "platform/platform.h"

namespace packing {
namespace {

bool SaveFailed() {
  ShowError("CANNOT SAVE '" + ListFileName + "' - DISK FULL OR READ-ONLY?", 22);
  return false;
}

}  // namespace

bool IsDeviceName(std::string_view base) {
  static constexpr std::string_view kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3",
                                                  "COM4", "LPT1", "LPT2", "LPT3", "CLOCK$"};
  std::string upper = common::UpperCase(base);
  return std::find(std::begin(kDevices), std::end(kDevices), upper) != std::end(kDevices);
}

void ClearPackingList() { PackingList = PackingTable{}; }

bool LoadPackingList() {
  ClearPackingList();
  ListReadInPart = false;
  common::DrawBox(18, 23, 20, 56, 79, 15);
  common::ShowPrompt("LOADING PACKING LIST FILE: ", 19, 0, 143, true);

  // A list is opened for reading only: a file the user may read but not write still loads.
  int handle = 0;
  int error = common::FileOpen(ListFileName, platform::Access::kRead, handle);
  if (error == platform::kFileNotFound) {
    if (common::FileCreate(ListFileName, 0, handle) == 0) common::FileClose(handle);
    return true;
  }
  if (error != 0) {
    // Never taken for an empty list: a later save would delete what the file holds.
    ShowError("CANNOT OPEN THE PACKING LIST FILE '" + ListFileName + "':", 19);
    return false;
  }
  // One byte more than a full list tells a file of more than 675 lines (not made by this program).
  std::vector<uint8_t> bytes(kListBytes + 1);
  uint32_t done = 0;
  int readError = 0;
  common::BlockRead(handle, bytes, done, readError);
  common::FileClose(handle);
  bool longer = done > static_cast<uint32_t>(kListBytes);
  bytes.resize(std::min<size_t>(done, kListBytes));
  DecodeLines(bytes, PackingList);
  if (readError != 0 && readError != platform::kShortTransfer) {
    ListReadInPart = true;
    ShowError("READ ERROR: ONLY PART OF '" + ListFileName + "' LOADED - IT WILL NOT BE SAVED:", 19);
  } else if (longer) {
    // A save would cut the lines past 675 off the file.
    ListReadInPart = true;
    ShowError("'" + ListFileName + "' HAS OVER 675 LINES - 675 LOADED, IT WILL NOT BE SAVED:", 19);
  }
  return true;
}

bool SavePackingList() {
  if (ListReadInPart) {
    ShowError("'" + ListFileName + "' WAS READ ONLY IN PART - IT IS NOT SAVED OVER:", 22);
    return false;
  }
  common::DrawBox(21, 23, 23, 56, 79, 15);
  common::ShowPrompt("SAVING PACKING LIST DATA: ", 22, 0, 143, true);
  int used = UsedLines(PackingList);

  // A list file that cannot be written (read-only) is left as it is.
  int handle = 0;
  int error = common::FileOpen(ListFileName, platform::Access::kWrite, handle);
  if (error == 0) {
    common::FileClose(handle);
  } else if (error != platform::kFileNotFound) {
    return SaveFailed();
  }

  if (used == 0) {
    error = common::FileDelete(ListFileName);
    if (error != 0 && error != platform::kFileNotFound) return SaveFailed();
  } else {
    // The new list is written beside the old one (MAY.$$$ for MAY.CTN), flushed, and takes its
    // place only when it is complete, so a failed write leaves the old list file as it was.
    if (common::ReplaceFileBytes(ListFileName, EncodeLines(PackingList, used)) != 0) return SaveFailed();
  }
  // The list's new name (or its removal) lasts only once the directory is on disk: the save is done
  // only then.
  if (platform::Current().DirectoryFlush(0) != 0) return SaveFailed();
  return true;
}

void RemoveListLeftovers() {
  // Every list file is made when its name is chosen, so the temporary file of a save always has its
  // list file beside it; one program of the suite works in the directory at a time, so no save is
  // under way. A file there that a save could have written (no longer than a whole list) is the
  // rest of a save that was stopped; a link or anything else that is not a file can be no save's,
  // and would only stand in the way of the next one.
  for (const platform::DirEntry& list : common::FindFiles("*.CTN")) {
    const std::string temporary = common::TemporaryBeside(list.name);
    int attributes = 0;
    if (platform::Current().GetFileAttributes(temporary, attributes) != platform::kOk) continue;
    if ((attributes & platform::kAttrDirectory) != 0) continue;
    if ((attributes & platform::kAttrDevice) == 0) {
      std::vector<platform::DirEntry> found = common::FindFiles(temporary);
      if (found.size() != 1 || found[0].size > static_cast<uint32_t>(kListBytes)) continue;
    }
    common::FileDelete(temporary);
  }
}

void LoadInventory() {
  InventoryList = InventoryTable{};
  InventoryMissing.clear();
  if (!common::FileExists(kInventoryFile)) {
    InventoryMissing = kInventoryNotFound;
    return;
  }
  int handle = 0;
  std::vector<uint8_t> bytes(kInventoryBytes);
  uint32_t done = 0;
  if (common::FileOpen(kInventoryFile, platform::Access::kRead, handle) == 0) {
    int readError = 0;
    common::BlockRead(handle, bytes, done, readError);
    common::FileClose(handle);
  }
  bytes.resize(std::min<size_t>(done, bytes.size()));
  DecodeInventory(bytes, InventoryList);
}

void ReadSettings() {
  common::PackingSettings settings = common::ReadPackingSettings();
  InvoiceCopies = settings.invoiceCopies;
  PageHeaderLine = settings.pageHeaderLines;
  CopiesText = InvoiceCopies;
}

namespace {

bool IsListNameChar(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view(kListNameSigns).find(c) != std::string_view::npos;
}

}  // namespace

std::string ListBaseName(std::string_view typed) {
  std::string name = common::Trim(typed);
  return common::UpperCase(name.substr(0, name.find('.')));
}

std::optional<std::string> ListFileNameFor(std::string_view typed) {
  if (common::Trim(typed).empty()) return std::string(kDefaultListFile);
  std::string base = ListBaseName(typed);
  if (base.empty() || base.size() > 8 || !std::all_of(base.begin(), base.end(), IsListNameChar)) return std::nullopt;
  if (IsDeviceName(base)) return std::nullopt;
  return base + ".CTN";
}

}  // namespace packing
