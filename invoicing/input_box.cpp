/*
 * Asks short questions in a box over the lower part of the screen. Each public function saves the
 * region under the box before drawing and restores it once the keyboard has answered; Notice does
 * so through NoticeKey. AskLine and Confirm leave the ending key in common::ResultKey, with Esc
 * turned into F1, so that callers have one key to test for going back.
 */
#include "invoicing/input_box.h"

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/program_state.h"

namespace invoicing {
namespace {

constexpr int kTop = 19, kBottom = 21, kLeft = 6, kRight = 76;

// The box with text centred on its middle row; the column after the text.
int DrawQuestionBox(std::string_view text, int room) {
  common::DrawBox(kTop, kLeft, kBottom, kRight, 79, 15);
  // room is the space kept for the answer, so text and answer are centred as one: a label of 19
  // with room 11 is centred as 30 within the 66 columns between the margins.
  const int length = static_cast<int>(text.size()) + room;
  const int col = kLeft + 2 + common::CentredOffset(kRight - kLeft - 4, length);
  common::PrintAt(text, kTop + 1, col, 15);
  return col + static_cast<int>(text.size());
}

}  // namespace

std::string AskLine(std::string_view label, int width, int classes) {
  common::ScreenRegion under = common::SaveRegion(kTop, kLeft, kBottom, kRight);
  const int col = DrawQuestionBox(label, width + 1) + 1;
  std::string text(static_cast<size_t>(width), ' ');
  int length = 0, exitKey = 0;
  common::EditStart(1, false);
  common::Locate(kTop + 1, col);
  common::ShowCursor(true);
  common::EditField(text, length, classes, false, 14, exitKey);
  common::ResultKey = exitKey == common::key::kEsc ? common::key::kF1 : exitKey;
  common::RestoreRegion(under);
  return common::Trim(text.substr(0, static_cast<size_t>(std::max(length, 0))));
}

bool Confirm(std::string_view text) {
  common::ScreenRegion under = common::SaveRegion(kTop, kLeft, kBottom, kRight);
  const std::string question = std::string(text) + " (Y/N): ";
  const int col = DrawQuestionBox(question, 1);
  common::Locate(kTop + 1, col);
  common::ShowCursor(true);
  // choices goes in as the letters accepted and comes back as the one chosen; it counts only while
  // ResultKey is 0, which a function key does not leave.
  std::string choices = "YN";
  common::ReadMenuKey(choices);
  common::RestoreRegion(under);
  if (common::ResultKey == common::key::kMenuEsc) common::ResultKey = common::key::kF1;
  return common::ResultKey == 0 && choices == "Y";
}

void Notice(std::string_view text, bool error) { NoticeKey(text, error); }

int NoticeKey(std::string_view text, bool error) {
  common::ScreenRegion under = common::SaveRegion(kTop, kLeft, kBottom, kRight);
  if (error) {
    common::ErrorBeep();
  } else {
    common::ChimeBeep();
  }
  DrawQuestionBox(text, 0);
  common::ShowCursor(false);
  const int key = common::GetKey();
  common::RestoreRegion(under);
  return key;
}

}  // namespace invoicing
