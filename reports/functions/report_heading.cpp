#include "reports/functions/report_heading.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/mailing_label.h"

namespace reports {
namespace {

std::string Line(std::string_view setting, char fallback, int count) {
  return std::string(static_cast<size_t>(count), common::SettingChar(setting, fallback));
}

bool Abandoned() { return common::ResultKey == -59 || common::ResultKey == -68; }

void PrintLetterhead(std::string_view title) {
  using control::HorizontalLineChar;
  using control::LeftFillerChar;
  using control::RightFillerChar;
  common::LPrintLine(Line(HorizontalLineChar, '-', 79));
  common::LPrintLine(Line(LeftFillerChar, '|', 39) + Line(RightFillerChar, '|', 40));
  if (common::SettingIs(control::DoubleWideHeadings, "YES")) {
    common::LPrint(common::kDoubleWideEsc);
    common::LTab(10);
  } else {
    common::LTab(29);
  }
  common::LPrintLine(title);
  common::LPrintLine(std::string(1, common::kCancelCondensed) + Line(RightFillerChar, '|', 39) +
                     Line(LeftFillerChar, '|', 40));
  common::LPrintLine(Line(HorizontalLineChar, '-', 79));
  common::LPrintLine();
  for (int k = 1; k <= 6; ++k) {
    const std::string& header = control::HeaderLines[static_cast<size_t>(k)];
    common::LTab(common::CentredOffset(79, static_cast<int>(header.size())));
    common::LPrintLine(header);
  }
  common::LPrintLine();
}

}  // namespace

bool PrintHeading(std::string_view title, std::string_view line2, std::string_view line3) {
  common::WaitPrinter();
  if (Abandoned()) return true;

  // The reconfigure program saves the flag as "NO " with a blank: compared without it.
  if (!common::SettingIs(control::UseLetterhead, "NO")) {
    PrintLetterhead(title);
  } else {
    // Pre-printed stationery: 10 characters per inch, condensed off, then down to the first line.
    common::LPrint(common::kTenPitch);
    common::LPrint(std::string(1, common::kCancelCondensed));
    for (int i = common::InvoiceStartLineCount(control::InvoiceStartLine); i > 0; --i) common::LPrintLine();
  }
  if (control::ReportMode == "SalesSheet") return false;

  if (PrintLabel()) return true;
  const std::string rule = Line(control::HorizontalLineChar, '-', 79);
  common::LPrintLine(line2);
  common::LPrintLine(rule);
  common::LPrintLine(line3);
  common::LPrintLine(rule);
  return false;
}

}  // namespace reports
