// The packing-list program's program-wide values. Every run starts them afresh
// (`ResetPackingState`), so one process can run the program many times.
#pragma once

#include <array>
#include <string>

#include "packing/packing_files.h"

namespace packing {

// The command word from the hand-off file or typed at the start prompt.
extern std::string Command;
// The list being worked on ("CRATEDOC.CTN") and its 675 lines.
extern std::string ListFileName;
extern PackingTable PackingList;
// True when the list file could be read only in part: such a list is never saved over its file.
extern bool ListReadInPart;
// The 735 entries of STOCKBIN.DAT; InventoryMissing is kInventoryNotFound when the file was not
// found, else empty.
extern InventoryTable InventoryList;
extern std::string InventoryMissing;
inline constexpr const char* kInventoryNotFound = "NO";
// Today in the date format of the hand-off file; heads every printed page.
extern std::string TodayText;
// From KV.CNF at each file choice: the default number of copies and the six page-heading lines.
extern std::string InvoiceCopies;
extern std::array<std::string, 6> PageHeaderLine;
// The number of copies last entered for printing; starts as InvoiceCopies at each file choice.
extern std::string CopiesText;

// The list line n (1 to 675).
inline PackingLine& Line(int n) { return PackingList[static_cast<size_t>(n - 1)]; }

void ResetPackingState();

}  // namespace packing
