#include "reports/functions/report_heading.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/mailing_label.h"
#include "reports/functions/printed_line.h"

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
  PrintedLine lines;
  lines << Line(HorizontalLineChar, '-', 79) << common::kLineEnd;
  lines << Line(LeftFillerChar, '|', 39) << Line(RightFillerChar, '|', 40) << common::kLineEnd;
  if (common::SettingIs(control::DoubleWideHeadings, "YES")) {
    lines << common::kDoubleWideEsc;
    lines.Tab(10);
  } else {
    lines.Tab(29);
  }
  lines << title << common::kLineEnd;
  lines << common::kCancelCondensed << Line(RightFillerChar, '|', 39) << Line(LeftFillerChar, '|', 40)
        << common::kLineEnd;
  lines << Line(HorizontalLineChar, '-', 79) << common::kLineEnd;
  lines << common::kLineEnd;
  for (int k = 1; k <= 6; ++k) {
    const std::string& header = control::HeaderLines[static_cast<size_t>(k)];
    lines.Tab(common::CentredOffset(79, static_cast<int>(header.size()))) << header << common::kLineEnd;
  }
  lines << common::kLineEnd;
  lines.Print();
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
    PrintedLine lines;
    lines << common::kTenPitch << common::kCancelCondensed;
    for (int i = common::InvoiceStartLineCount(control::InvoiceStartLine); i > 0; --i) lines << common::kLineEnd;
    lines.Print();
  }
  if (control::ReportMode == "SalesSheet") return false;

  if (PrintLabel()) return true;
  const std::string rule = Line(control::HorizontalLineChar, '-', 79);
  PrintedLine lines;
  lines << line2 << common::kLineEnd << rule << common::kLineEnd << line3 << common::kLineEnd << rule
        << common::kLineEnd;
  lines.Print();
  return false;
}

}  // namespace reports
