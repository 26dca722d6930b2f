// The inventory window of the editor (F5 on a description): 15 entries of STOCKBIN.DAT at a time.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/formats.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "packing/list_editor.h"
#include "packing/packing_state.h"

namespace packing {
namespace {

// WindowPage, DrawEntries and the paging keys all count in this number, and the box of rows 7 to
// 23 leaves exactly rows 8 to 22 for it.
constexpr int kWindowLines = 15;
// The division has to come out whole: DrawEntries always reads 15 entries, so a part-filled last
// page would run past the end of InventoryList.
constexpr int kWindowPages = kInventoryEntries / kWindowLines;  // 49

// Entries count from 1, hence the shift before dividing: 15 is still on page 1, 16 opens page 2.
int WindowPage(int entry) { return (entry - 1) / kWindowLines + 1; }

// Repaints the whole page on every call, which also takes the highlight off the entry chosen
// before.
void DrawEntries(int chosen) {
  // Entry 20 is on page 2, so first is 15 * 2 - 14 = 16 and the rows show 16 to 30.
  int first = kWindowLines * WindowPage(chosen) - 14;
  for (int entry = first; entry < first + kWindowLines; ++entry) {
    int row = 8 + entry - first;
    const InventoryEntry& item = InventoryList[static_cast<size_t>(entry - 1)];
    common::PrintAt(common::PadRight(std::to_string(entry) + ":", 4), row, 14, 7);
    std::string desc = common::RightTrim(item.StockDesc);
    // The chosen test comes first, so an entry without a description can still be seen as chosen.
    int descAttr = entry == chosen ? 112 : desc.empty() ? 7 : 14;
    common::PrintAt(common::PadRight(desc, kStockDescWidth, '-'), row, 20, descAttr);
    // Prices are held in cents. Both branches fill 12 cells, so nothing of the former page shows
    // through.
    if (item.StockPrice != 0) {
      common::PrintAt(common::FormatNumber("$###,###.##", item.StockPrice / 100.0) + " ", row, 52, 14);
    } else {
      common::PrintAt(std::string(12, '-'), row, 52, 7);
    }
    if (item.StockCat >= 1) {
      common::PrintAt(common::PadRight(std::to_string(item.StockCat), 3), row, 66, 14);
    } else {
      common::PrintAt("-- ", row, 66, 7);
    }
  }
}

}  // namespace

void PickInventoryItem() {
  int row = RowOf(CurrentLine);
  // Taken before the box is drawn; every way out puts it back.
  common::ScreenRegion saved = common::SaveRegion(7, 12, 23, 71);
  common::DrawBox(7, 12, 23, 71, 47, 15);
  common::PrintAt(std::string(40, '\xCD') + "\xB5Price\xC6\xCD\xB5" "Cat\xC6", 7, 16, 47);
  common::PrintAt("\xB5Inventory List\xC6" + std::string(21, '\xCD') + "\xB5Up/Dn/Enter/Esc\xC6", 23, 15, 47);
  common::ShowCursor(false);

  int chosen = 1;
  while (true) {
    DrawEntries(chosen);
    std::string choice = "\r";
    common::ReadMenuKey(choice);
    // The page before the move; both paging keys work from it.
    int page = WindowPage(chosen);
    switch (common::ResultKey) {
      case 0: {  // Enter
        const InventoryEntry& item = InventoryList[static_cast<size_t>(chosen - 1)];
        PackingLine& line = Line(CurrentLine);
        std::string desc = common::RightTrim(item.StockDesc);
        line.LineDesc = common::PadRight(desc, kDescWidth);
        // LineTotal is left alone here: EditDescription goes back to the quantity field, which
        // works it out again.
        line.LinePrice = item.StockPrice;
        // The region covers the description and price cells, so restoring it after the two prints
        // below would wipe them out.
        common::RestoreRegion(saved);
        common::PrintAt(common::PadRight(desc, kDescWidth, '-'), row, 17, 14);
        ShowAmountField(line.LinePrice / 100.0, row, 55);
        common::Locate(row, 11);
        return;
      }
      case common::key::kMenuEsc:
      case common::key::kF1:
      case common::key::kF10:
        common::RestoreRegion(saved);
        return;
      case common::key::kDown:
        if (chosen == kInventoryEntries) {
          common::ErrorBeep();
        } else {
          ++chosen;
        }
        break;
      case common::key::kUp:
        if (chosen == 1) {
          common::ErrorBeep();
        } else {
          --chosen;
        }
        break;
      case common::key::kPgDn:  // the next page with its first entry
        if (page == kWindowPages) {
          common::ErrorBeep();
        } else {
          // From page 2 this gives 31, the top of page 3.
          chosen = kWindowLines * page + 1;
        }
        break;
      case common::key::kPgUp:  // the previous page with its last entry
        if (page == 1) {
          common::ErrorBeep();
        } else {
          // From page 3 this gives 30, the bottom of page 2.
          chosen = kWindowLines * (page - 1);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace packing
