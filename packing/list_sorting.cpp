#include "packing/list_sorting.h"

#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "packing/packing_state.h"
#include "packing/sort_records.h"

namespace packing {
namespace {

// A blank description sorts after every other as the character 127.
const std::string kSortsLast = common::PadRight("\x7F", kDescWidth);

}  // namespace

void SortPackingList() {
  for (PackingLine& line : PackingList) {
    if (IsBlankDesc(line.LineDesc)) line.LineDesc = kSortsLast;
  }
  std::vector<uint8_t> records = EncodeLines(PackingList, kListLines);
  // The key is record characters 5 to 36: the first 32 characters of the description.
  SortRecords(records, kLineBytes, 5, 36, kListLines);
  DecodeLines(records, PackingList);
  for (PackingLine& line : PackingList) {
    if (common::RightTrim(line.LineDesc) == "\x7F") line.LineDesc = std::string(kDescWidth, ' ');
  }
}

void SortDialog() {
  common::ErrorBeep();
  common::DrawBox(12, 5, 23, 76, 47, 15);
  common::ShowPrompt(" CAUTION: If There Are Any 'Multiple Line Descriptions' For ", 14, 0, 14, false);
  common::ShowPrompt(" Single Chargable Items, The Descriptions Will Be Scrambled.", 15, 0, 14, false);
  common::ShowPrompt(" Continue? (Y/N): ", 17, 0, 15, true);
  std::string answer = "YN\r";
  common::ReadMenuKey(answer);
  // Only Y or Enter sorts: Esc and the function keys leave the list in its order.
  if (common::ResultKey != 0 || answer != "Y") return;
  common::ShowPrompt(" SORTING PACKING LIST ", 20, 0, 143, false);
  SortPackingList();
  common::ChimeBeep();
  common::AskBox(" FILE HAS BEEN SORTED: ", 20, 0);
}

}  // namespace packing
