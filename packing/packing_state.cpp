/*
 * Defines the program-wide values and sets them back for a new run. The reset repeats the starting
 * values of the definitions, so a change to one must be made in both places.
 */
#include "packing/packing_state.h"

namespace packing {

std::string Command;
std::string ListFileName;
PackingTable PackingList;
bool ListReadInPart = false;
InventoryTable InventoryList;
std::string InventoryMissing;
std::string TodayText;
std::string InvoiceCopies = "1";
std::array<std::string, 6> PageHeaderLine;
std::string CopiesText = "1";

void ResetPackingState() {
  Command.clear();
  ListFileName.clear();
  PackingList = PackingTable{};
  ListReadInPart = false;
  InventoryList = InventoryTable{};
  InventoryMissing.clear();
  TodayText.clear();
  InvoiceCopies = "1";
  PageHeaderLine = {};
  CopiesText = "1";
}

}  // namespace packing
