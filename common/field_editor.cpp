// The field editor: one input field edited in place on the screen, free or with a fixed mask.
//
// Both kinds are edited the same way: the editable positions of the field (all of them in a free
// field, the blanks and "#" of the mask in a masked one) hold the characters in order; `used`
// counts the characters typed, `at` is the cursor's place among the editable positions.
#include <algorithm>
#include <vector>

#include "common/console.h"
#include "common/console_state.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "platform/keys.h"

namespace common {

using detail::Console;

void EditOptions(std::string_view fillChar, bool extendedKeysExit, bool beepInvalid, bool beepFull,
                 bool fastVideo) {
  auto& options = Console().editor;
  if (!fillChar.empty()) options.fillChar = fillChar[0];
  options.extendedKeysExit = extendedKeysExit;
  options.beepInvalid = beepInvalid;
  options.beepFull = beepFull;
  options.fastVideo = fastVideo;
}

// startPos counts text positions, fixed mask characters included. Field reads both values but does
// not reset them, so they hold until the next call.
void EditStart(int startPos, bool autoExit) {
  Console().editor.startPos = startPos;
  Console().editor.autoExit = autoExit;
}

namespace {

namespace scan = platform::scan;

// The blank is tested before the final return; otherwise it would count as other printable. Type
// passes only codes 32 to 255 without 127, so control codes do not get here.
bool ClassAllows(int classes, uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return classes & kLetters;
  if (c >= '0' && c <= '9') return classes & kDigits;
  if (c == ' ') return classes & kSpace;
  if (c >= 128) return classes & kHighCharacters;
  return classes & kOtherPrintable;  // 33-127, neither letter nor digit
}

// Between keys at_ <= used_ <= editable_.size() holds, and text is reached through editable_, so
// fixed characters are stepped over. The object edits the caller's string directly: nothing is
// rolled back on Esc, and the string must keep its size while a Field lives.
class Field {
 public:
  Field(std::string& text, int& length, std::string_view mask, int classes, bool mustFill, int fixedAttr,
        int editAttr)
      : text_(text), mask_(mask), classes_(classes), mustFill_(mustFill), fixedAttr_(fixedAttr),
        editAttr_(editAttr) {
    // The shorter of the two sizes keeps both text_[i] and mask[i] in range.
    size_t capacity = mask.empty() ? text.size() : std::min(text.size(), mask.size());
    for (size_t i = 0; i < capacity; ++i) {
      if (mask.empty() || mask[i] == ' ' || mask[i] == '#') {
        editable_.push_back(i);
      } else {
        text_[i] = mask[i];  // the fixed characters are part of the field text
      }
    }
    capacity_ = capacity;
    // length counts text positions, so Count turns it into a number of editable ones. With mask
    // "##/##" the editable positions are 0, 1, 3 and 4; a length of 3 gives used_ = 2.
    int given = std::clamp(length, 0, static_cast<int>(capacity));
    used_ = Count(static_cast<size_t>(given));
    // The cursor's place at construction is the field's first cell, so the caller must Locate
    // before editing. Shape and visibility are kept for Finish.
    auto& cursor = platform::Current().CursorState();
    row_ = cursor.row;
    col_ = cursor.col;
    savedStart_ = cursor.startLine;
    savedEnd_ = cursor.endLine;
    savedVisible_ = cursor.visible;
    int start = Console().editor.startPos;
    // A start of 0 or 1 means the first position; one beyond the typed text is pulled back to its
    // end, which keeps at_ <= used_.
    at_ = std::min(Count(static_cast<size_t>(std::max(start - 1, 0))), used_);
  }

  // Character keys arrive as positive codes and extended keys as negative scan codes, so one
  // switch serves both. Each return goes through Finish, which gives the cursor its old shape
  // back.
  int Run() {
    auto& options = Console().editor;
    bool quoted = false;  // Ctrl+Q waits for its second key
    Draw();
    while (true) {
      PlaceCursor();
      platform::KeyPress key = WaitKeyPress();
      int code = platform::KeyCode(key);
      if (quoted) {
        quoted = false;
        // Ctrl+S (19 + 64 = 83), "s" (115 without bit 32 = 83) and "S" all become 'S'. Any other
        // second key is swallowed, Enter and Esc included; an extended key gives 0.
        int letter = code > 0 ? (code < 32 ? code + 64 : code & ~32) : 0;
        if (letter == 'S') at_ = 0;
        if (letter == 'D') at_ = used_;
        if (letter == 'Y') ClearToEnd();
        Draw();
        continue;
      }
      // Control letters that stand for the cursor and page keys.
      if (code == 5) code = -scan::kUp;
      // The translated codes have no case in the switch below, so they reach default: they end the
      // field when extendedKeysExit is set and are refused otherwise.
      if (code == 24) code = -scan::kDown;
      if (code == 18) code = -scan::kPgUp;
      if (code == 3) code = -scan::kPgDn;

      // 127 is left out because it acts as Backspace below. Type redraws by itself, so this branch
      // skips the Draw at the end of the loop.
      if (code >= 32 && code <= 255 && code != 127) {
        Type(static_cast<uint8_t>(code));
        // The test looks at used_, not at whether this key was accepted: in a field that is
        // already full, the first printable key ends editing.
        if (options.autoExit && used_ == editable_.size()) return Finish(0);
        continue;
      }
      switch (code) {
        case key::kBackspace:
        case 127:
          if (at_ == 0) {
            Refuse(options.beepInvalid);
          } else {
            // at_ is now below used_, so DeleteAt is sure to find a character to remove.
            --at_;
            DeleteAt();
          }
          break;
        case 7:
        case -scan::kDel:
          DeleteAt();
          break;
        case -scan::kIns:
        case 22:
          // The insert state belongs to the platform, not to the field, so it carries over to the
          // next field. PlaceCursor shows it in the cursor's shape.
          platform::Current().insertState = !platform::Current().insertState;
          break;
        case -scan::kLeft:
        case 19:
          if (at_ > 0) --at_;
          break;
        case -scan::kRight:
        case 4:
          if (at_ < used_) ++at_;
          break;
        case -scan::kHome:
          at_ = 0;
          break;
        case -scan::kEnd:
          at_ = used_;
          break;
        case -scan::kCtrlLeft:
        case 1:
          WordLeft();
          break;
        case -scan::kCtrlRight:
        case 6:
          WordRight();
          break;
        case -scan::kCtrlEnd:
          ClearToEnd();
          break;
        case 17:
          quoted = true;
          break;
        case key::kEnter:
        case key::kEsc:
          // mustFill holds back Esc as well as Enter; an extended key that ends editing in the
          // default branch is not held back.
          if (mustFill_ && used_ < editable_.size()) {
            Refuse(options.beepInvalid);
            break;
          }
          return Finish(code);
        default:
          if (code < 0 && options.extendedKeysExit) return Finish(code);
          Refuse(options.beepInvalid);
          break;
      }
      Draw();
    }
  }

  size_t Used() const { return used_; }
  // Call this only after each editable position has a real character, and after Used has been
  // read, since it overwrites used_.
  void ShowAll() {
    used_ = editable_.size();
    Draw();
  }
  size_t Capacity() const { return capacity_; }
  const std::vector<size_t>& Editable() const { return editable_; }

  // The fill character exists on the screen only. Places from used_ on show it whatever text_
  // holds there, so it does not get into the caller's text.
  void Draw() {
    auto& options = Console().editor;
    for (size_t i = 0; i < capacity_; ++i) {
      auto slot = std::find(editable_.begin(), editable_.end(), i);
      char shown;
      int attr = editAttr_;
      if (slot == editable_.end()) {
        shown = text_[i];
        attr = fixedAttr_;
      } else {
        shown = static_cast<size_t>(slot - editable_.begin()) < used_ ? text_[i] : options.fillChar;
      }
      PutCell(i, shown, attr);
    }
  }

 private:
  // How many editable positions lie before text position pos.
  size_t Count(size_t pos) const {
    return static_cast<size_t>(std::count_if(editable_.begin(), editable_.end(), [pos](size_t e) { return e < pos; }));
  }

  void PutCell(size_t i, char c, int attr) {
    int col = col_ + static_cast<int>(i);
    // Cells beyond the last column are not drawn, though their characters can still be edited.
    if (col > platform::kColumns) return;
    PrintAt(std::string_view(&c, 1), row_, col, attr);
  }

  // The text position of the cursor: the editable position it sits on, or just after the last.
  size_t CursorPos() const {
    if (at_ < editable_.size()) return editable_[at_];
    return editable_.empty() ? 0 : editable_.back() + 1;
  }

  void PlaceCursor() {
    auto& cursor = platform::Current().CursorState();
    cursor.row = row_;
    cursor.col = std::min(col_ + static_cast<int>(CursorPos()), platform::kColumns);
    cursor.visible = true;
    if (platform::Current().insertState) {
      cursor.startLine = 0;
      cursor.endLine = 7;
    } else {
      cursor.startLine = 4;
      cursor.endLine = 7;
    }
  }

  void Refuse(bool beep) {
    if (beep) ErrorBeep();
  }

  void Type(uint8_t c) {
    auto& options = Console().editor;
    // The end of the field is checked before the character class, so there even a character of the
    // wrong class gets the "full" beep setting.
    if (at_ >= editable_.size()) {
      Refuse(options.beepFull);
      return;
    }
    if (!ClassAllows(classes_, c)) {
      Refuse(options.beepInvalid);
      return;
    }
    if (platform::Current().insertState) {
      if (used_ == editable_.size()) return;  // a full field takes nothing more, silently
      // Shifting runs from the back so that no character is overwritten before it is copied.
      // Typing B at place 1 of "AC" gives "ACC", then "ABC".
      for (size_t j = used_; j > at_; --j) text_[editable_[j]] = text_[editable_[j - 1]];
      ++used_;
    } else if (at_ == used_) {
      // Overwriting lengthens the text only when the cursor stands just after the last typed
      // character.
      ++used_;
    }
    text_[editable_[at_]] = static_cast<char>(c);
    ++at_;
    Draw();
  }

  void DeleteAt() {
    if (at_ >= used_) return;
    for (size_t j = at_; j + 1 < used_; ++j) text_[editable_[j]] = text_[editable_[j + 1]];
    // The shift leaves the last character twice: deleting B from "ABC" gives "ACC", and this blank
    // makes it "AC ".
    text_[editable_[used_ - 1]] = ' ';
    --used_;
  }

  void ClearToEnd() {
    for (size_t j = at_; j < used_; ++j) text_[editable_[j]] = ' ';
    used_ = at_;
  }

  char CharAt(size_t j) const { return text_[editable_[j]]; }

  // Skips blanks, then the word before them. In "AB CD" the cursor goes from 5 to 3, then to 0.
  // Fixed mask characters do not split words, since CharAt counts editable places only.
  void WordLeft() {
    size_t j = at_;
    while (j > 0 && CharAt(j - 1) == ' ') --j;
    while (j > 0 && CharAt(j - 1) != ' ') --j;
    at_ = j;
  }

  // Goes past the rest of this word and the blanks after it: in "AB CD" from 0 to 3. From the last
  // word it stops at used_.
  void WordRight() {
    size_t j = at_;
    while (j < used_ && CharAt(j) != ' ') ++j;
    while (j < used_ && CharAt(j) == ' ') ++j;
    at_ = j;
  }

  // Restores the cursor's shape and visibility, but not its position, which stays where
  // PlaceCursor last put it.
  int Finish(int exitKey) {
    auto& cursor = platform::Current().CursorState();
    cursor.startLine = savedStart_;
    cursor.endLine = savedEnd_;
    cursor.visible = savedVisible_;
    return exitKey;
  }

  std::string& text_;
  std::string_view mask_;
  int classes_;
  bool mustFill_;
  int fixedAttr_;
  int editAttr_;
  // Text positions of the editable characters in ascending order; used_ and at_ are indexes into
  // this list, not into text_.
  std::vector<size_t> editable_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  size_t at_ = 0;
  int row_ = 1;
  int col_ = 1;
  int savedStart_ = 6;
  int savedEnd_ = 7;
  bool savedVisible_ = true;
};

}  // namespace

// A field without capacity ends at once with exit key 0, waits for no key and leaves length alone.
void EditField(std::string& text, int& length, int classes, bool mustFill, int attr, int& exitKey) {
  if (text.empty()) {
    exitKey = 0;
    return;
  }
  Field field(text, length, {}, classes, mustFill, attr, attr);
  exitKey = field.Run();
  // The new length is handed back whichever key ended the field, Esc included.
  length = static_cast<int>(field.Used());
}

void EditMasked(std::string& text, int& length, std::string_view mask, std::string& output, int classes,
                bool mustFill, int fixedAttr, int editAttr, int& exitKey) {
  if (text.empty() || mask.empty()) {
    exitKey = 0;
    return;
  }
  Field field(text, length, mask, classes, mustFill, fixedAttr, editAttr);
  exitKey = field.Run();
  // Each editable position keeps its character when one was typed there, else a blank (blank mask
  // position) or "0" ("#" position); output takes the editable characters in order.
  const auto& editable = field.Editable();
  std::string typed;
  for (size_t j = 0; j < editable.size(); ++j) {
    size_t i = editable[j];
    // With mask "##/##" and "12" typed, text becomes "12/00" and output receives "1200".
    if (j >= field.Used()) text[i] = mask[i] == '#' ? '0' : ' ';
    typed += text[i];
  }
  // output keeps its size: surplus characters are dropped, and a longer output keeps its old tail.
  for (size_t j = 0; j < typed.size() && j < output.size(); ++j) output[j] = typed[j];
  // Here length covers the whole field, fixed characters included (5 for "##/##"), however little
  // was typed.
  length = static_cast<int>(field.Capacity());
  // Every editable cell now holds a character: show them all.
  field.ShowAll();
}

}  // namespace common
