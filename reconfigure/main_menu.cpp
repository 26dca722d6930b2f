// The main menu: run files (1-4), settings (5-11) and functions (12-16), the selection field and
// what each selection starts.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/backup_menu.h"
#include "reconfigure/cnf_kv36.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

constexpr char kLine = '\xC4';  // the single horizontal line of code page 437

struct MenuItem {
  const char* text;
  int row;
  int col;
};

const MenuItem kItems[] = {
    {"Miro-Plus.. 1", 7, 6},
    {"Inventory.. 2", 8, 6},
    {"Currency... 3", 9, 6},
    {"Pack Lists. 4", 10, 6},
    {"Page Footer Information. 5", 7, 22},
    {"Page Header Information. 6", 8, 22},
    {"Printed Output Settings. 7", 9, 22},
    {"Program Numeric Settings 8", 10, 22},
    {"Sales Category Names.... 9", 11, 22},
    {"Sales Tax Settings...... 10", 12, 22},
    {"Terms & Conditions...... 11", 13, 22},
    {"Backup Data Files.. 12", 7, 52},
    {"Erase Data Files... 13", 8, 52},
    {"Print Settings List 14", 9, 52},
    {"Reset To Defaults.. 15", 10, 52},
    {"Set Time & Date.... 16", 11, 52},
};

// The run-file selections and the programs they start (KV.EXE is also F10's).
struct RunFile {
  const char* selection;
  const char* program;
};
const RunFile kRunFiles[] = {
    {"1", "KV.EXE"},
    {"2", "STOCKBIN.EXE"},
    {"3", "CURRENCY.EXE"},
    {"4", "CRATEDOC.EXE"},
};

// What happens to the screen after a selection has run.
enum class After { kRedraw, kMenuShown };

// The settings screens and functions that come back to the menu; F10 there leaves the program.
struct Screen {
  const char* selection;
  void (*run)();
};
const Screen kScreens[] = {
    {"5", EditPageFooter},
    {"6", EditPageHeader},
    {"7", PrintedOutputSettings},
    {"8", StartingNumbersAndCopies},
    {"9", SalesCategoryNames},
    {"10", SalesTaxSettings},
    {"11", EditTermsAndConditions},
    {"12", BackupMenu},
    {"13", EraseDataFiles},
    {"15", ResetToDefaults},
};

After RunSelection(const std::string& selection) {
  for (const RunFile& runFile : kRunFiles) {
    if (selection == runFile.selection) {
      // A missing program's box puts back what it covered; a failed save leaves its box's traces.
      return HandOver(runFile.program) == HandOverFailure::kMissingProgram ? After::kMenuShown : After::kRedraw;
    }
  }
  for (const Screen& screen : kScreens) {
    if (selection != screen.selection) continue;
    screen.run();
    if (common::ResultKey == kF10) HandOver("KV.EXE");
    return After::kRedraw;
  }
  if (selection == "14") PrintSettingsList();  // whatever key ended its printer prompt, the menu comes back
  if (selection == "16") SetTimeAndDate();     // leaves by itself on F10
  return After::kRedraw;  // also for a number in range written otherwise ("05"): nothing runs
}

}  // namespace

void DrawMainMenu() {
  ClearProgramScreen(true);
  common::DrawBox(2, 3, 23, 78, 63, 15);
  common::DrawBox(1, 16, 3, 64, 79, 121);
  common::ShowPrompt(std::string(" ") + common::kProgramTitle + " - RECONFIGURE PROGRAM ", 2, 0, 112, false);
  for (int row : {4, 6, 16, 18}) common::PrintAt(std::string(71, kLine), row, 5, 7);
  common::PrintAt("   RUN FILES" + std::string(13, ' ') + "SETTINGS" + std::string(20, ' ') + "FUNCTIONS         ", 5,
                  5, 112);
  for (const MenuItem& item : kItems) common::PrintAt(item.text, item.row, item.col, 14);
  // The selection numbers stand out in white over the item texts.
  for (const MenuItem& item : kItems) {
    std::string text = item.text;
    size_t number = text.rfind(' ') + 1;
    common::PrintAt(text.substr(number), item.row, item.col + static_cast<int>(number), 15);
  }
  common::PrintAt(std::string(71, ' '), 17, 5, 112);
  common::ShowPrompt("(Press 'F-10' Key To Save All Settings & Exit This Program)", 17, 0, 112, false);
  common::DrawBox(19, 18, 21, 64, 79, 15);
  common::ShowPrompt("Enter The 'NUMBER' Of Your Selection: ", 20, 0, 15, true);
  ShowKeyLine();
}

void RunMainMenu() {
  After after = After::kMenuShown;
  while (true) {
    if (after == After::kRedraw) DrawMainMenu();
    after = After::kMenuShown;
    common::SetColors(15, 0);
    common::LastKeyText.clear();
    TextField(common::LastKeyText, 2, 20, 59, common::kDigits, 15);
    if (common::ResultKey == kF10) {
      if (HandOver("KV.EXE") == HandOverFailure::kNotSaved) after = After::kRedraw;
      continue;
    }
    // F1 has no function here, whatever was typed before it.
    const int number = static_cast<int>(common::Value(common::LastKeyText));
    if (common::ResultKey == kF1 || number < 1 || number > 16) {
      common::ErrorBeep();
      continue;
    }
    after = RunSelection(common::LastKeyText);
  }
}

}  // namespace reconfigure
