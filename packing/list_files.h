// Loading and saving the packing-list files, reading the inventory file STOCKBIN.DAT and the
// program's settings from KV.CNF, and the rule for a typed list-file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace packing {

inline constexpr const char* kDefaultListFile = "CRATEDOC.CTN";
inline constexpr const char* kInventoryFile = "STOCKBIN.DAT";

// Sets all 675 lines to the cleared state.
void ClearPackingList();

// Clears the list and reads ListFileName into it, with the loading notice. A missing file is
// created empty. False, after an error box, when the file exists but cannot be opened: the caller
// asks for a name again. A read that fails part way keeps what was read, says so, and marks the
// list as read in part so that it is never saved over its file.
bool LoadPackingList();

// Writes the used lines of the list to ListFileName, with the saving notice: the new file is
// written beside the old one and moved into place only when complete; a list without used lines
// leaves no file. The directory is forced to disk before it counts as saved. False, after an
// error box, when nothing was saved (the old file is then as it was).
bool SavePackingList();

// Removes what a save that was stopped left beside a list file (NAME.$$$ beside NAME.CTN), and a
// link or other thing that is not a file under that name. Run at start-up, before a list is chosen.
void RemoveListLeftovers();

// Reads STOCKBIN.DAT into InventoryList, or sets InventoryMissing to kInventoryNotFound when there is none.
void LoadInventory();

// Takes the copies setting and the six page-heading lines from KV.CNF, or the defaults; the copies
// to print start again from the setting.
void ReadSettings();

// The signs a list's base name may hold besides the letters A-Z and the digits: the ASCII ones
// that DOS allows in a file name.
inline constexpr const char* kListNameSigns = "!#$%&'()-@^_`{}~";

// The base name of a typed list name, as a list file is named: without the blanks around it, cut
// before its first ".", in upper case ("  bolts.ctn" gives "BOLTS"). It is not checked.
std::string ListBaseName(std::string_view typed);

// The list file for a typed name, in upper case as DOS shows it: an empty name gives CRATEDOC.CTN;
// otherwise the name is cut before its first "." and gets ".CTN". Nothing when the base name is
// empty, longer than 8 characters, holds anything but letters, digits and kListNameSigns (no path,
// drive, blank or character beyond ASCII) or names a device.
std::optional<std::string> ListFileNameFor(std::string_view typed);

// True for the DOS device names (CON, PRN, LPT1, ...), in any case.
bool IsDeviceName(std::string_view base);

}  // namespace packing
