#include "reconfigure/screen_helpers.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/program_state.h"
#include "platform/keys.h"
#include "reconfigure/reconfigure_state.h"

namespace reconfigure {
namespace {

// Code page 437 frame characters of the status panel and the bar of the key line.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA', kBar = '\xB3';

// The key as the keyboard gave it: its character, or a zero byte and the scan code.
std::string RawKey(platform::KeyPress key) {
  if (key.ascii != 0) return std::string(1, static_cast<char>(key.ascii));
  return std::string{'\0', static_cast<char>(key.scan)};
}

}  // namespace

std::string ReadChoiceKey(std::string_view allowed) {
  common::ResultKey = 0;
  common::ShowCursor(true);
  auto& host = platform::Current();
  while (true) {
    platform::KeyPress key = common::WaitKeyPress();
    int code = platform::KeyCode(key);
    if (code == kEsc || code == kF1 || code == kF10 || code == kUp) {
      common::ResultKey = code;
      common::LastKeyText = RawKey(key);
      return common::LastKeyText;
    }
    // Every other key, extended keys included, must be one of the allowed ones.
    std::string typed = common::UpperCase(RawKey(key));
    if (key.ascii == 0 || allowed.find(typed[0]) == std::string_view::npos) {
      common::ErrorBeep();
      continue;
    }
    if (allowed == "YN\r" && typed == "\r") typed = "Y";
    common::LastKeyText = typed;
    if (typed != "\r") {
      // The answer is echoed in the cell under the cursor, in that cell's colours.
      const auto& cursor = host.CursorState();
      int attr = host.Video()[((cursor.row - 1) * platform::kColumns + (cursor.col - 1)) * 2 + 1];
      common::PrintAt(typed, cursor.row, cursor.col, attr);
    }
    return typed;
  }
}

void AskBox(std::string_view text, int row, int col) {
  std::string shown = " " + std::string(text) + " ";
  int length = static_cast<int>(shown.size());
  if (col == 0) col = std::max(common::CentredOffset(platform::kColumns, length), 1);
  common::ScreenRegion saved = common::SaveRegion(row - 1, col - 2, row + 1, col + length + 3);
  common::DrawBox(row - 1, col - 2, row + 1, col + length + 3, 79, 15);
  common::ShowPrompt(shown, row, col, 15, true);
  ReadChoiceKey("YN\r");
  common::RestoreRegion(saved);
}

void NoticeBox(std::string_view text, int row) {
  if (text.size() <= kNoticeWidth) {
    AskBox(text, row, 0);
    return;
  }
  // Whole words to a line; a word longer than a line is cut where the line ends.
  std::vector<std::string> lines{""};
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, std::min(end - at, kNoticeWidth));
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kNoticeWidth) lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int length = static_cast<int>(widest) + 2;
  const int col = std::max(common::CentredOffset(platform::kColumns, length), 1);
  // The box's frame stays on the screen: a notice of more lines starts higher.
  row = std::min(row, platform::kRows - static_cast<int>(lines.size()));
  const int last = row + static_cast<int>(lines.size()) - 1;
  common::ScreenRegion saved = common::SaveRegion(row - 1, col - 2, last + 1, col + length + 3);
  common::DrawBox(row - 1, col - 2, last + 1, col + length + 3, 79, 15);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string shown = " " + lines[i] + std::string(widest - lines[i].size(), ' ') + " ";
    if (i + 1 == lines.size()) shown.resize(lines[i].size() + 2);  // the answer's cell after the text
    common::ShowPrompt(shown, row + static_cast<int>(i), col, 15, i + 1 == lines.size());
  }
  ReadChoiceKey("YN\r");
  common::RestoreRegion(saved);
}

void ShowPanel(std::string_view text) {
  common::PrintAt(kTopLeft + std::string(46, kHorizontal) + kTopRight, 19, 16, 79);
  common::PrintAt(kVertical + std::string(46, ' ') + kVertical, 20, 16, 79);
  common::PrintAt(kBottomLeft + std::string(46, kHorizontal) + kBottomRight, 21, 16, 79);
  common::ShowPrompt(std::string(44, ' '), 20, 0, 112, false);
  common::ShowPrompt(" " + std::string(text) + " ", 20, 0, 15, true);
}

void TextField(std::string& text, int width, int row, int col, int classes, int attr) {
  common::EditOptions("-", true, true, true, true);
  width = std::max(width, 0);
  // The field is edited in a copy that takes the text's place only when the field has ended: a
  // program that ends while the field is being typed in (its terminal closed) saves the text as it
  // was, never half of an edit.
  std::string edited = text;
  if (static_cast<int>(edited.size()) > width) edited.resize(static_cast<size_t>(width));
  int length = static_cast<int>(edited.size());
  edited.resize(static_cast<size_t>(width), ' ');
  common::EditStart(length + 1, false);
  common::Locate(row, col);
  int exitKey = 0;
  common::EditField(edited, length, classes, false, attr, exitKey);
  edited.resize(static_cast<size_t>(std::clamp(length, 0, width)));
  text = std::move(edited);
  common::ResultKey = exitKey;
}

bool EditFieldsInTurn(int count, const std::function<void(int)>& editField) {
  int n = 1;
  while (n <= count) {
    editField(n);
    if (common::ResultKey == kUp) {
      if (n == 1) {
        common::ErrorBeep();
      } else {
        --n;
      }
      continue;
    }
    if (common::ResultKey == kF1 || common::ResultKey == kF10) return false;
    ++n;
  }
  return true;
}

void ShowKeyLine() {
  common::ShowPrompt(" F1 = Previous Menu " + std::string(1, kBar) + std::string(38, ' ') + kBar + " F10 = Exit Program ",
                     25, 0, 112, false);
  common::SetColors(15, 0);
}

void ClearProgramScreen(bool withBorder) {
  common::SetColors(15, 1);
  if (withBorder) common::SetBorder(9);
  common::ClearScreen();
}

}  // namespace reconfigure
