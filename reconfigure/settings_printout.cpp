// Main-menu selection 14: the list of every setting held in memory, two printed pages.
#include <cstdio>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

// The printer's line width: a longer line goes on at the start of the next printer line.
constexpr size_t kPrinterWidth = 80;

// A setting's label: 5 blanks, the name filled with dots to width - 7, then ": ".
std::string Label(const std::string& name, size_t width) {
  return std::string(5, ' ') + common::PadRight(name, width - 7, '.') + ": ";
}
std::string Numbered(const std::string& name, int n) { return name + std::to_string(n) + " "; }

std::string LeftTrim(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::vector<std::string> SettingsListLines() {
  const auto& s = Settings;
  const std::string rule = std::string(5, ' ') + std::string(70, '-');
  const std::string heading = "     NAME OF SETTING                         :     CURRENT SETTING";
  platform::DateTime today = common::Now();
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month % 100, today.day % 100, today.year % 10000);

  std::vector<std::string> lines = {std::string(1, common::kCancelCondensed), "",
                                    std::string(9, ' ') + "LIST OF CURRENT PROGRAM SETTINGS FOR MIRO-PLUS    " + date,
                                    "", rule, heading, rule, ""};
  for (int n = 1; n <= 12; ++n) {
    lines.push_back(Label(Numbered("SALE CATEGORY #", n), 47) + common::RightTrim(s[setting::SalesCategoryName(n)]));
  }
  lines.push_back("");
  lines.push_back(Label("STARTING CUSTOMER ID NUMBER ", 47) + LeftTrim(s[setting::StartingCustomerNumber]));
  lines.push_back(Label("STARTING INVOICE ID NUMBER ", 47) + LeftTrim(s[setting::StartingInvoiceNumber]));
  lines.push_back(Label("COPIES OF PRINTED INVOICES ", 47) + s[setting::InvoiceCopies]);
  lines.push_back("");
  lines.push_back(Label("SALES TAX PERCENTAGE RATE ", 47) + s[setting::SalesTaxRate]);
  for (int n = 1; n <= 12; ++n) {
    lines.push_back(Label(Numbered("SALES TAX ON SALE CATEGORY #", n), 47) +
                    common::RightTrim(s[setting::TaxableCategory(n)]));
  }
  lines.push_back(Label("NAME OF TAXATION FIELD ", 47) + common::RightTrim(s[setting::TaxFieldName]));
  lines.push_back("");
  lines.push_back(Label("HORIZONTAL LINE CHARACTER ", 47) + s[setting::HorizontalLineChar]);
  lines.push_back(Label("LEFT FILLER CHARACTER ", 47) + s[setting::LeftFillerChar]);
  lines.push_back(Label("RIGHT FILLER CHARACTER ", 47) + s[setting::RightFillerChar]);
  lines.push_back("");
  for (int n = 1; n <= 10; ++n) {
    lines.push_back(Label(Numbered("TERMS & CONDITIONS #", n), 47) + s[setting::TermsAndConditions(n)]);
  }
  lines.push_back(std::string(1, common::kFormFeed));

  // Page 2.
  lines.insert(lines.end(), {"", "", "", rule, heading, rule, ""});
  lines.push_back(Label("USE MIRO LETTERHEADS (Yes/No)", 47) + s[setting::UseLetterhead]);
  lines.push_back(Label("USE DOUBLE WIDE PRINT ON PAGE HEADINGS", 47) + s[setting::DoubleWideHeadings]);
  lines.push_back(Label("AUTO-CENTER THE 5 INVOICE COMMENT LINES", 47) + s[setting::CenterCommentLines]);
  lines.push_back(Label("STARTING LINE# - FOR PRINTED INVOICE ", 47) + s[setting::InvoiceStartLine]);
  lines.push_back(Label("TAB POSITION - FOR WINDOW ENVELOPES ", 47) + s[setting::AddressTabPosition]);
  lines.push_back("");
  lines.push_back(std::string(18, ' ') + "*** LAST LINE TO BE PRINTED ON INVOICE ***");
  lines.push_back(s[setting::InvoiceLastLine]);
  lines.push_back("");
  for (int n = 1; n <= 6; ++n) lines.push_back(Label(Numbered("HEADING LINE #", n), 27) + s[setting::PageHeaderLine(n)]);
  lines.push_back("");
  for (int n = 1; n <= 6; ++n) lines.push_back(Label(Numbered("FOOTER LINE #", n), 27) + s[setting::PageFooterLine(n)]);
  lines.push_back("");
  lines.push_back("     CURRENCY CONVERSION QUERY AT END OF INVOICE EDIT: " + s[setting::CurrencyQuery]);
  lines.push_back(Label("DATE FORMAT", 27) + s[setting::DateFormat]);
  lines.push_back(Label("12 OR 24 HOUR CLOCK", 27) + s[setting::ClockFormat]);
  lines.push_back(std::string(1, common::kFormFeed));
  return lines;
}

// True when the user gave up printing at a printer question.
bool Abandoned() {
  return common::ResultKey == kMenuEsc || common::ResultKey == kF1 || common::ResultKey == kF10;
}

// Sends one line, broken after every 80 characters as the printer's line width breaks it. When the
// printer does not take it, the user is asked to make it ready; false when they give up.
bool PrintListLine(const std::string& line) {
  size_t at = 0;
  do {
    // The piece and its line end go as one, so that a piece the printer refused is sent again whole.
    const std::string piece = line.substr(at, kPrinterWidth) + std::string(common::kLineEnd);
    while (!common::LPrint(piece)) {
      if (common::PrinterReady(1)) {
        // It says it is ready but took nothing: the user is asked all the same.
        common::WarningBeep();
        common::AskBox("PRINTER IS NOT READY:", 24, 0);
      } else {
        common::WaitPrinter();
      }
      if (Abandoned()) return false;
    }
    at += kPrinterWidth;
  } while (at < line.size());
  return true;
}

}  // namespace

void PrintSettingsList() {
  common::ErrorBeep();
  ShowPanel(" HIT 'ENTER' WHEN PRINTER IS READY...");
  ReadChoiceKey("\r");
  // A printer that is not ready is reported, and the user can make it ready or give up.
  common::WaitPrinter();
  if (Abandoned()) return;
  ShowPanel(" PRINTING CURRENT PROGRAM SETTINGS");
  common::ShowCursor(false);
  for (const std::string& line : SettingsListLines()) {
    if (!PrintListLine(line)) break;
  }
  common::EndPrintJob();
}

}  // namespace reconfigure
