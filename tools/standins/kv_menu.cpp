#include "tools/standins/kv_menu.h"

#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/handoff.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "common/text_file.h"
#include "store/directory/data_setup.h"
#include "store/directory/settle_directory.h"

namespace standins {
namespace {

constexpr int kMenuRow = 8;

struct Choice {
  char key;
  const char* label;
  const char* program;  // DOS name of the program to start
  const char* command;  // hand-off command word; nullptr = no hand-off file
};

const Choice kChoices[] = {
    {'I', "Income Breakdown & Receivables", "KVREPORT.EXE", "INCOME"},
    {'P', "Print Lists, Statements, Labels", "KVREPORT.EXE", "PRINT"},
    {'B', "Re-Bill Invoices", "KVREPORT.EXE", "REBILL"},
    {'M', "Reports Program Main Menu", "KVREPORT.EXE", "MENU"},
    {'R', "Reconfigure The System", "CNF-KV36.EXE", nullptr},
    {'L', "Packing Lists", "CRATEDOC.EXE", "CRATEDOC"},
};

// The date and clock formats that the next program takes over, from the settings file when it is a
// current one, else the suite's defaults. The file is only read here: the programs that own it
// decide what to do with one they do not recognise.
void ReadFormats(std::string& dateFormat, std::string& clockFormat) {
  dateFormat = "MM/DD/YY";
  clockFormat = "12";
  std::vector<std::string> lines;
  if (common::ReadTextLines(common::kSettingsFile, lines) != 0 || lines.size() < common::kSettingsLines) return;
  if (common::RightTrim(lines[0]) != common::kProgramTitle) return;
  dateFormat = common::KnownDateFormat(lines[common::setting::DateFormat]);
  if (common::SettingIs(lines[common::setting::ClockFormat], "24")) clockFormat = "24";
}

void DrawMenu() {
  common::SetColors(15, 1);
  common::ClearScreen();
  common::ShowCursor(false);
  common::DrawBox(2, 15, 22, 67, 31, 31);
  common::ShowPrompt("\"MIRO-PLUS 3.6\"", 4, 0, 30, false);
  common::ShowPrompt("Invoicing & Customer Records", 5, 0, 27, false);
  common::PrintAt(std::string(48, '\xC4'), 6, 17, 25);
  int row = kMenuRow;
  for (const Choice& choice : kChoices) {
    common::PrintAt(std::string(1, choice.key), row, 22, 30);
    common::PrintAt(std::string("  ") + choice.label, row, 23, 31);
    row += 2;
  }
  common::PrintAt(std::string(48, '\xC4'), 20, 17, 25);
  common::PrintAt("F1", 21, 22, 30);
  common::PrintAt(" Help", 21, 24, 31);
  common::PrintAt("F10", 21, 45, 30);
  common::PrintAt(" Leave To DOS", 21, 48, 31);
  common::ShowPrompt("SELECT: ", 24, 0, 15, true);
}

void ShowHelp() {
  common::ScreenRegion saved = common::SaveRegion(4, 10, 20, 72);
  common::DrawBox(4, 10, 20, 72, 79, 15);
  const char* lines[] = {
      "This is the suite's main menu.",
      "",
      "Press the letter of a selection to start its program.",
      "The reports program, the reconfigure program and the",
      "packing-list program hand control back to this menu",
      "when you leave them.",
      "",
      "Customers and invoices themselves are entered by the",
      "suite's invoicing program, which is not part of this",
      "installation.",
  };
  int row = 6;
  for (const char* line : lines) common::ShowPrompt(line, row++, 0, 14, false);
  common::HitAnyKey(18);
  common::RestoreRegion(saved);
}

void Start(const Choice& choice) {
  if (!common::FileExists(choice.program)) {
    common::WarningBeep();
    common::AskBox(std::string("MISSING FILE: '") + choice.program + "' DOES NOT EXIST!", 12, 0);
    return;
  }
  if (choice.command != nullptr) {
    common::HandOff handOff;
    handOff.command = choice.command;
    ReadFormats(handOff.dateFormat, handOff.clockFormat);
    if (common::WriteHandOff(handOff) != 0) {
      common::WarningBeep();
      common::AskBox("CANNOT WRITE THE FILE 'RUNWHAT.DAT' - DISK FULL OR READ-ONLY?", 12, 0);
      return;
    }
  }
  common::SetColors(7, 0);
  common::ClearScreen();
  common::PrintLine();
  common::PrintLine(std::string("STANDBY: Loading ") + choice.program + " ...");
  common::StartProgram(choice.program);
}

// The main program's data duties at its start: the leftovers of a build or import that was stopped
// are put right (leftovers.h), record files that are missing are made with their
// header records, and when an index file is missing (the read/write error screen deletes them all)
// the five are built again from the record files. A notice shows while that runs.
void PrepareDataFiles() {
  // What a program stopped half way through a build or an import left is put right; an invoice
  // save that was cut short is finished or undone next, even when the first step failed.
  store::SettleResult settled = store::SettleDataDirectory([](const store::LeftoverResult& leftovers) {
    if (!leftovers.failure.empty()) {
      common::WarningBeep();
      common::AskBox("DATA FILES NOT READY: " + common::UpperCase(leftovers.failure).substr(0, 50), 12, 0);
    }
    return true;
  });
  if (!settled.save.done()) {
    common::WarningBeep();
    common::AskBox("UNFINISHED INVOICE SAVE: " + common::UpperCase(settled.save.failure).substr(0, 50), 12, 0);
  }
  if (!store::DataFilesNeedPreparing()) return;
  common::SetColors(15, 1);
  common::ClearScreen();
  common::ShowPrompt(store::kPreparingNotice, 10, 0, 31, false);
  common::WorkingBox(13);
  common::WaitTicks(1);  // shows the notice
  store::SetupResult result = store::PrepareDataFiles();
  if (!result.done) {
    common::WarningBeep();
    common::AskBox("DATA FILES NOT READY: " + common::UpperCase(result.failure), 12, 0);
  }
}

}  // namespace

void KvMain() {
  common::EditOptions("-", true, true, true, true);
  PrepareDataFiles();
  while (true) {
    DrawMenu();
    std::string choices = "IPBMRL";
    common::ReadMenuKey(choices);
    if (common::ResultKey == -68) break;
    if (common::ResultKey == -59) {
      ShowHelp();
      continue;
    }
    if (common::ResultKey != 0) continue;
    for (const Choice& choice : kChoices) {
      if (choices[0] == choice.key) Start(choice);
    }
  }
  common::SetColors(7, 0);
  common::ClearScreen();
  common::ShowCursor(true);
  common::EndProgram(0);
}

}  // namespace standins
