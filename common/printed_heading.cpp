#include "common/printed_heading.h"

#include <array>
#include <string>

#include "common/console.h"
#include "common/printed_line.h"
#include "common/printer.h"
#include "common/settings.h"

namespace common {
namespace {

void AppendChars(std::string& text, std::string_view setting, char fallback, int count) {
  text.append(static_cast<size_t>(count), SettingChar(setting, fallback));
}

// The letterhead of a title, built again only when the title or one of the settings it is made of
// changes: a run of statements prints the same letterhead at the top of every page.
class Letterhead {
 public:
  const std::string& Text(const HeadingStyle& style, std::string_view title) {
    if (!Current(style, title)) Build(style, title);
    return text_;
  }

 private:
  // The settings the text is made of, in one order.
  static constexpr size_t kSettings = 10;
  static std::array<std::string_view, kSettings> Settings(const HeadingStyle& style) {
    return {style.horizontalLineChar, style.leftFillerChar, style.rightFillerChar, style.doubleWideHeadings,
            style.headerLines[0],     style.headerLines[1],  style.headerLines[2],   style.headerLines[3],
            style.headerLines[4],     style.headerLines[5]};
  }

  bool Current(const HeadingStyle& style, std::string_view title) const {
    if (!built_ || title != title_) return false;
    const auto settings = Settings(style);
    for (size_t i = 0; i < kSettings; ++i) {
      if (settings[i] != builtFrom_[i]) return false;
    }
    return true;
  }

  void Build(const HeadingStyle& style, std::string_view title) {
    const auto settings = Settings(style);
    for (size_t i = 0; i < kSettings; ++i) builtFrom_[i] = settings[i];
    title_ = title;
    built_ = true;

    // Every line but the first starts a printed line, and the first has no tab: the text is the
    // same wherever the printed line stands.
    PrintedLine lines;
    std::string rule;
    AppendChars(rule, style.horizontalLineChar, '-', 79);
    lines << rule << kLineEnd;
    std::string fill;
    AppendChars(fill, style.leftFillerChar, '|', 39);
    AppendChars(fill, style.rightFillerChar, '|', 40);
    lines << fill << kLineEnd;
    if (SettingIs(style.doubleWideHeadings, "YES")) {
      lines << kDoubleWideEsc;
      lines.Tab(10);
    } else {
      lines.Tab(29);
    }
    lines << title << kLineEnd;
    fill.clear();
    AppendChars(fill, style.rightFillerChar, '|', 39);
    AppendChars(fill, style.leftFillerChar, '|', 40);
    lines << kCancelCondensed << fill << kLineEnd;
    lines << rule << kLineEnd;
    lines << kLineEnd;
    for (std::string_view header : style.headerLines) {
      lines.Tab(CentredOffset(79, static_cast<int>(header.size()))) << header << kLineEnd;
    }
    lines << kLineEnd;
    text_ = lines.Text();
  }

  bool built_ = false;
  std::string title_;
  std::array<std::string, kSettings> builtFrom_;
  std::string text_;
};

}  // namespace

bool PrintLetterhead(const HeadingStyle& style, std::string_view title) {
  // The reconfigure program saves the flag as "NO " with a blank: compared without it.
  if (!SettingIs(style.useLetterhead, "NO")) {
    static Letterhead letterhead;
    return LPrint(letterhead.Text(style, title));
  }
  // Pre-printed stationery: 10 characters per inch, condensed off, then down to the first line.
  static std::string text;
  text.assign(kTenPitch);
  text.push_back(kCancelCondensed);
  for (int i = InvoiceStartLineCount(style.invoiceStartLine); i > 0; --i) text.append(kLineEnd);
  return LPrint(text);
}

}  // namespace common
