#include "reports/functions/report_heading.h"

#include <array>
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "common/settings.h"
#include "reports/control/report_state.h"
#include "reports/functions/mailing_label.h"
#include "reports/functions/printed_line.h"

namespace reports {
namespace {

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

void AppendChars(std::string& text, std::string_view setting, char fallback, int count) {
  text.append(static_cast<size_t>(count), common::SettingChar(setting, fallback));
}

// The letterhead of a title, built again only when the title or one of the settings it is made of
// changes: a run of statements prints the same letterhead at the top of every page.
class Letterhead {
 public:
  const std::string& Text(std::string_view title) {
    if (!Current(title)) Build(title);
    return text_;
  }

 private:
  // The settings the text was built from, in the order of Settings().
  static constexpr size_t kSettings = 10;
  static std::array<const std::string*, kSettings> Settings() {
    return {&control::HorizontalLineChar, &control::LeftFillerChar, &control::RightFillerChar,
            &control::DoubleWideHeadings, &control::HeaderLines[1],  &control::HeaderLines[2],
            &control::HeaderLines[3],     &control::HeaderLines[4],  &control::HeaderLines[5],
            &control::HeaderLines[6]};
  }

  bool Current(std::string_view title) const {
    if (!built_ || title != title_) return false;
    const auto settings = Settings();
    for (size_t i = 0; i < kSettings; ++i) {
      if (*settings[i] != builtFrom_[i]) return false;
    }
    return true;
  }

  void Build(std::string_view title) {
    using control::HorizontalLineChar;
    using control::LeftFillerChar;
    using control::RightFillerChar;
    const auto settings = Settings();
    for (size_t i = 0; i < kSettings; ++i) builtFrom_[i] = *settings[i];
    title_ = title;
    built_ = true;

    // Every line but the first starts a printed line, and the first has no tab: the text is the
    // same wherever the printed line stands.
    PrintedLine lines;
    std::string rule;
    AppendChars(rule, HorizontalLineChar, '-', 79);
    lines << rule << common::kLineEnd;
    std::string fill;
    AppendChars(fill, LeftFillerChar, '|', 39);
    AppendChars(fill, RightFillerChar, '|', 40);
    lines << fill << common::kLineEnd;
    if (common::SettingIs(control::DoubleWideHeadings, "YES")) {
      lines << common::kDoubleWideEsc;
      lines.Tab(10);
    } else {
      lines.Tab(29);
    }
    lines << title << common::kLineEnd;
    fill.clear();
    AppendChars(fill, RightFillerChar, '|', 39);
    AppendChars(fill, LeftFillerChar, '|', 40);
    lines << common::kCancelCondensed << fill << common::kLineEnd;
    lines << rule << common::kLineEnd;
    lines << common::kLineEnd;
    for (int k = 1; k <= 6; ++k) {
      const std::string& header = control::HeaderLines[static_cast<size_t>(k)];
      lines.Tab(common::CentredOffset(79, static_cast<int>(header.size()))) << header << common::kLineEnd;
    }
    lines << common::kLineEnd;
    text_ = lines.Text();
  }

  bool built_ = false;
  std::string title_;
  std::array<std::string, kSettings> builtFrom_;
  std::string text_;
};

// The text printed after a part of the heading, kept from heading to heading.
std::string& HeadingText() {
  static std::string text;
  text.clear();
  return text;
}

}  // namespace

bool PrintHeading(std::string_view title, std::string_view line2, std::string_view line3) {
  common::WaitPrinter();
  if (Abandoned()) return true;

  // The reconfigure program saves the flag as "NO " with a blank: compared without it.
  if (!common::SettingIs(control::UseLetterhead, "NO")) {
    static Letterhead letterhead;
    common::LPrint(letterhead.Text(title));
  } else {
    // Pre-printed stationery: 10 characters per inch, condensed off, then down to the first line.
    std::string& text = HeadingText();
    text.append(common::kTenPitch);
    text.push_back(common::kCancelCondensed);
    for (int i = common::InvoiceStartLineCount(control::InvoiceStartLine); i > 0; --i) text.append(common::kLineEnd);
    common::LPrint(text);
  }
  if (control::ReportMode == control::kSalesSheetMode) return false;

  if (PrintLabel()) return true;
  const char ruleChar = common::SettingChar(control::HorizontalLineChar, '-');
  std::string& text = HeadingText();
  text.append(line2).append(common::kLineEnd);
  text.append(79, ruleChar).append(common::kLineEnd);
  text.append(line3).append(common::kLineEnd);
  text.append(79, ruleChar).append(common::kLineEnd);
  common::LPrint(text);
  return false;
}

}  // namespace reports
