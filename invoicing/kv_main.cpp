/*
 * Runs the main menu of the suite from start to exit. KvMain resets the shared state, loads the
 * settings and opens the data files, then serves a screen asked for by the program that started
 * it, and after that loops on the menu. A letter leads either to a screen of this program or,
 * through kStarts, to another program. The screens report F10 in common::ResultKey, and Leave then
 * closes the files and ends the run.
 */
#include "invoicing/kv_main.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/handoff.h"
#include "common/key_codes.h"
#include "common/program_state.h"
#include "invoicing/aged_receivables.h"
#include "invoicing/customer_file.h"
#include "invoicing/invoice_file.h"
#include "invoicing/kv_data_files.h"
#include "invoicing/kv_settings.h"
#include "invoicing/menu_screen.h"
#include "invoicing/number_choice.h"
#include "store/records/record_files.h"

namespace invoicing {
namespace {

// Each letter needs a test in KvMain or an entry in kStarts; a line with neither would do nothing
// when chosen.
constexpr MenuLine kLines[] = {
    {'C', "Customer File", "Add, Find, Edit And Erase Customers"},
    {'I', "Invoice File", "New Invoices, Corrections, Payments"},
    {'A', "Aged Receivables", "Unpaid Invoices By Age"},
    {'S', "Sales Summaries", "Income By Date & Category"},
    {'P', "Print Reports", "Lists, Ledgers, Statements, Labels"},
    {'B', "Re-Bill", "Copy Invoices Into New Invoices"},
    {'R', "Reconfigure", "Settings, Backups, Date & Time"},
    {'L', "Packing Lists", "Crates, Cartons And Their Contents"},
    {'V', "Inventory", "Stock Bins (STOCKBIN.EXE)"},
    {'U', "Currency", "Money Conversion (CURRENCY.EXE)"},
};
constexpr Menu kMainMenu{"\"MIRO-PLUS 3.6\"  -  MAIN PROGRAM", "M A I N   M E N U",
                         "Customers - Invoices - Payments - Reports", kLines, " F1 = Help"};

// Plain text, not built from kLines, so a changed menu letter has to be changed here as well.
constexpr const char* kHelp[] = {
    "C  Customer File: add a customer (A), find one by number or by the",
    "   start of the last name and edit the card (F), or erase one (D).",
    "I  Invoice File: write a new invoice (N), find one (F) and correct",
    "   it while unpaid, record a payment or take it back (P), void one",
    "   (D), or print a range of invoices by number or by date (R).",
    "A  Aged Receivables: the unpaid invoices by age, shown or printed.",
    "S, P, B  The reports program: sales summaries, printed reports and",
    "   re-billing.",
    "R  The reconfigure program.  L  The packing lists.",
    "V, U  The inventory and currency programs of the suite.",
    "",
    "The other programs come back to this menu when you leave them;",
    "the reports program's C and I come back to the customer file and",
    "the invoice file. F10 leaves to the shell.",
};

// Another program of the suite, started with a hand-off file when it takes a command word.
struct Start {
  char letter;
  const char* program;
  const char* command;  // nullptr: no hand-off file
};
// The reports program stands here three times, and the command word tells it which part to open:
// 'S' hands over INCOME, 'B' hands over REBILL.
constexpr Start kStarts[] = {
    {'S', "KVREPORT.EXE", "INCOME"}, {'P', "KVREPORT.EXE", "PRINT"},    {'B', "KVREPORT.EXE", "REBILL"},
    {'R', "CNF-KV36.EXE", nullptr},  {'L', "CRATEDOC.EXE", "CRATEDOC"}, {'V', "STOCKBIN.EXE", nullptr},
    {'U', "CURRENCY.EXE", nullptr},
};

[[noreturn]] void Leave() {
  CloseKvDataFiles();
  common::SetColors(7, 0);
  common::ClearScreen();
  // Printing an invoice hides the cursor, so it is shown again for the shell.
  common::ShowCursor(true);
  common::EndProgram(0);
}

void StartOther(const Start& start) {
  // The missing-file test and the hand-off come before anything is closed, so a failure can return
  // to the menu with the data files still open.
  if (!common::FileExists(start.program)) {
    common::WarningBeep();
    common::AskBox(std::string("MISSING FILE: '") + start.program + "' DOES NOT EXIST!", 12, 0);
    return;
  }
  if (start.command != nullptr) {
    common::HandOff handOff;
    handOff.command = start.command;
    handOff.clockFormat = Settings.clockFormatLine;
    handOff.dateFormat = Settings.dateFormat;
    // Any result but 0 counts as a failure, and the other program is not started without its
    // command.
    if (common::WriteHandOff(handOff) != 0) {
      common::WarningBeep();
      common::AskBox("CANNOT WRITE THE FILE 'RUNWHAT.DAT' - DISK FULL OR READ-ONLY?", 12, 0);
      return;
    }
  }
  // From here the menu gives way: the journal's checkpoint is made and the files are closed before
  // the other program starts.
  CloseKvDataFiles();
  common::SetColors(7, 0);
  common::ClearScreen();
  common::PrintLine();
  common::PrintLine(std::string("STANDBY: Loading ") + start.program + " ...");
  common::StartProgram(start.program);
}

}  // namespace

void KvMain() {
  store::ResetStoreState();
  ResetNumberChoice();
  common::EditOptions("-", true, true, true, true);
  LoadKvSettings();
  OpenKvDataFiles();
  // Where the program that started this one wished it to open; used once.
  const std::string wish = platform::Current().startWish;
  platform::Current().startWish.clear();
  if (wish == "CUSTOMER") CustomerFile();
  if (wish == "INVOICE") InvoiceFile();
  // F10 in the screen that was asked for ends the program at once; leaving it another way goes on
  // to the main menu.
  if (!wish.empty() && common::ResultKey == common::key::kF10) Leave();
  while (true) {
    const char letter = ChooseFromMenu(kMainMenu);
    // No letter means a function key: F10 leaves, and anything else shows the help and returns to
    // the menu.
    if (letter == 0) {
      if (common::ResultKey == common::key::kF10) Leave();
      ShowHelpBox(kHelp);
      continue;
    }
    if (letter == 'C') CustomerFile();
    if (letter == 'I') InvoiceFile();
    if (letter == 'A') AgedReceivables();
    // ResultKey is tested only after this program's own screens, so a key left by a message box of
    // StartOther does not end the program.
    if ((letter == 'C' || letter == 'I' || letter == 'A') && common::ResultKey == common::key::kF10) Leave();
    for (const Start& start : kStarts) {
      if (start.letter == letter) StartOther(start);
    }
  }
}

}  // namespace invoicing
