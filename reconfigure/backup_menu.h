// The data-file functions of the main menu: the backup menu (the .BAK copies back into place, the
// insurance backups to and from the other diskette drive) and the erase of a record file. Each
// returns to the main menu with ResultKey as last set: kF10 (F10) makes the main menu save and leave
// to KV.EXE; any other value draws the main menu again.
#pragma once

namespace reconfigure {

void BackupMenu();      // selection 12
void EraseDataFiles();  // selection 13

}  // namespace reconfigure
