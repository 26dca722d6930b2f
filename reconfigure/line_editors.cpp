// The page header, page footer and terms editors: lists of text lines edited one after another.
#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "reconfigure/reconfigure_state.h"
#include "reconfigure/screen_helpers.h"
#include "reconfigure/settings_screens.h"

namespace reconfigure {
namespace {

namespace setting = common::setting;

struct PageLines {
  int (*entry)(int line);  // the settings entry of line 1-6
  int width;
  int textCol;
  const char* title;
};

// The six header or footer lines: Up goes back a line, F1 and F10 leave at once with what has been
// typed so far, every other key goes on to the next line.
void EditPageLines(const PageLines& lines) {
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 5, 4, 76, 15, 15);
  common::DrawBox(6, 1, 15, 80, 15, 15);
  for (int line = 1; line <= 6; ++line) common::PrintAt("Line #" + std::to_string(line) + ":", 7 + line, 3, 14);
  common::DrawBox(19, 9, 21, 72, 79, 15);
  common::PrintAt("   CHANGE or DELETE ABOVE TEXT - REPLACE WITH YOUR OWN   ", 20, 12, 15);
  common::ShowPrompt(lines.title, 3, 0, 15, false);
  for (int line = 1; line <= 6; ++line) {
    common::PrintAt(common::PadRight(Settings[lines.entry(line)], static_cast<size_t>(lines.width), '-'), 7 + line,
                    lines.textCol, 15);
  }

  EditFieldsInTurn(6, [&](int line) {
    TextField(Settings[lines.entry(line)], lines.width, 7 + line, lines.textCol, common::kAnyText, 15);
  });
}

}  // namespace

void EditPageHeader() {
  EditPageLines({setting::PageHeaderLine, 50, 20, "HEADER DATA - YOUR NAME, ADDRESS & TELEPHONE"});
}

void EditPageFooter() {
  EditPageLines({setting::PageFooterLine, 66, 12, "FOOTER DATA - MOTTOS, THANK YOU MESSAGES, ETC."});
}

void EditTermsAndConditions() {
  constexpr size_t kWidth = 25;
  ClearProgramScreen();
  ShowKeyLine();
  common::DrawBox(2, 22, 4, 57, 63, 15);
  common::ShowPrompt(" CHANGE THE TERMS & CONDITIONS ", 3, 0, 15, false);
  common::DrawBox(7, 7, 18, 75, 63, 15);
  for (int n = 1; n <= 10; ++n) {
    common::PrintAt("Enter New Terms For Selection #" + std::to_string(n) + ":", n + 7, 11, 7);
  }
  for (int n = 1; n <= 10; ++n) {
    std::string& term = Settings[setting::TermsAndConditions(n)];
    term = common::RightTrim(term).substr(0, kWidth);
    common::PrintAt(term, n + 7, 46, 15);
  }

  const bool completed = EditFieldsInTurn(10, [](int n) {
    std::string& term = Settings[setting::TermsAndConditions(n)];
    TextField(term, static_cast<int>(kWidth), n + 7, 46, common::kAnyText, 14);
    term = common::RightTrim(term);
  });
  if (!completed) return;
  // A completed screen leaves every term as the invoice shows it: upper case, 25 characters.
  for (int k = 1; k <= 10; ++k) {
    std::string& term = Settings[setting::TermsAndConditions(k)];
    term = common::PadRight(common::UpperCase(term), kWidth);
  }
}

}  // namespace reconfigure
