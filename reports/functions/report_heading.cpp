#include "reports/functions/report_heading.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printed_heading.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/mailing_label.h"

namespace reports {
namespace {

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

// The settings of the letterhead as the reports program holds them.
common::HeadingStyle Style() {
  return {.horizontalLineChar = control::HorizontalLineChar,
          .leftFillerChar = control::LeftFillerChar,
          .rightFillerChar = control::RightFillerChar,
          .doubleWideHeadings = control::DoubleWideHeadings,
          .useLetterhead = control::UseLetterhead,
          .invoiceStartLine = control::InvoiceStartLine,
          .headerLines = {control::HeaderLines[1], control::HeaderLines[2], control::HeaderLines[3],
                          control::HeaderLines[4], control::HeaderLines[5], control::HeaderLines[6]}};
}

// The text printed after a part of the heading, kept from heading to heading.
std::string& HeadingText() {
  static std::string text;
  text.clear();
  return text;
}

// A part of the heading that the printer did not take: it is checked again, as a printer that has
// stopped ("PRINTER IS NOT READY:"), where the user may try again, and the heading goes on, or give
// up. True when the user gave up.
bool PrinterStopped() {
  common::WaitPrinter();
  return Abandoned();
}

}  // namespace

bool PrintHeading(std::string_view title, std::string_view line2, std::string_view line3) {
  common::WaitPrinter();
  if (Abandoned()) return true;

  if (!common::PrintLetterhead(Style(), title) && PrinterStopped()) return true;
  if (control::ReportMode == control::kSalesSheetMode) return false;

  if (PrintLabel()) return true;
  const char ruleChar = common::SettingChar(control::HorizontalLineChar, '-');
  std::string& text = HeadingText();
  text.append(line2).append(common::kLineEnd);
  text.append(79, ruleChar).append(common::kLineEnd);
  text.append(line3).append(common::kLineEnd);
  text.append(79, ruleChar).append(common::kLineEnd);
  return !common::LPrint(text) && PrinterStopped();
}

}  // namespace reports
