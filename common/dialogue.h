// Field entry, prompts, boxes and sounds of the common library: the field editor with its options,
// the framed boxes and prompts, the yes/no box, the menu-key reader, the printer-ready wait and
// the three beeps.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Character classes of the field editor (bits of the class byte).
constexpr int kLetters = 1;          // A-Z, a-z
constexpr int kDigits = 2;           // 0-9
constexpr int kOtherPrintable = 4;   // codes 33-127 that are neither letters nor digits
constexpr int kHighCharacters = 16;  // codes 128-255
constexpr int kSpace = 32;           // the blank
constexpr int kAnyText = kLetters | kDigits | kOtherPrintable | kHighCharacters | kSpace;

// ---- The field editor -------------------------------------------------------------------------

// Sets the editor's options: fill character (first character of fillChar; empty keeps the old
// one), whether an extended key the editor does not use ends editing, the two beeps, fast video
// (kept, meaningless here).
void EditOptions(std::string_view fillChar, bool extendedKeysExit, bool beepInvalid, bool beepFull,
                 bool fastVideo);
// Start position (from 1; 0 = the first) and auto-exit of the next field.
void EditStart(int startPos, bool autoExit);
// Edits text (its size is the field's capacity) at the cursor; length is the used part, in and
// out. exitKey: 13 Enter, 27 Esc, 0 full with auto-exit (or capacity 0), or the negative scan code
// of the extended key that ended editing.
void EditField(std::string& text, int& length, int classes, bool mustFill, int attr, int& exitKey);
// Edits a masked field: in the mask a blank and "#" are editable, every other character is fixed.
// On exit the editable characters, in order, go to the front of output (as many as fit).
void EditMasked(std::string& text, int& length, std::string_view mask, std::string& output, int classes,
                bool mustFill, int fixedAttr, int editAttr, int& exitKey);

// ---- Boxes and prompts ------------------------------------------------------------------------

// A double-line frame in frameAttr over columns left to right - 1, the inside filled from column
// left + 2 with right - left - 4 blanks in innerAttr.
void DrawBox(int top, int left, int bottom, int right, int frameAttr, int innerAttr);
// Hides the cursor and writes text at (row, col) in attr; col 0 centres it. With inputCell, one
// blank in attribute 15 follows the text and the visible cursor sits on it.
void ShowPrompt(std::string_view text, int row, int col, int attr, bool inputCell);
// " text " in a box with a yes/no answer (Y, N, Enter = Y); col 0 centres it. Restores what the box
// covered. Returns the answer ("Y" or "N"), with ResultKey and LastKeyText as ReadMenuKey left
// them (a special key leaves ResultKey non-zero and returns an empty answer).
std::string AskBox(std::string_view text, int row, int col);
// A status line in a box at rows 19-21.
void StatusBox(std::string_view text);
// "W O R K I N G" in a box on row, blinking, cursor hidden.
void WorkingBox(int row);
// " Hit Any Key To Continue... " in a frame on row; waits for a key.
void HitAnyKey(int row);
// Waits for a key, reads up to two more waiting keys, then empties the keyboard buffer.
void WaitAnyKey();
// A free text field of width at (row, col); the key that ended it is left in ResultKey.
void TextField(std::string& text, int width, int row, int col, int classes, bool mustFill, int attr);
// Reads a menu key. choices in: the allowed letters ("YN\r" accepts Enter as "Y"); out: the key.
// Esc (key::kMenuEsc), F1, F5, F10, Up, PgUp, Down and PgDn end it at once with ResultKey set to
// the key's code (common/key_codes.h); a letter ends it with ResultKey 0.
void ReadMenuKey(std::string& choices);
// Waits until the printer is ready, asking "PRINTER IS NOT READY:" meanwhile. Ends with ResultKey
// 0 when ready, key::kF1 (F1 or Esc) or key::kF10 when the user gives up printing. A printer that
// did not take held output since the last check is not ready once (PrinterReady), so a report
// whose output stopped reaching the printer is asked about it here.
void WaitPrinter();
// Between the steps of a long printout: a waiting F1 or F10 stops it, with ResultKey -59 or -68;
// any other waiting key is taken and dropped. Does not wait.
bool StopKeyWaiting();

// ---- Sounds -----------------------------------------------------------------------------------
void ErrorBeep();    // 100 Hz, 1 tick
void WarningBeep();  // 75 Hz for 4 ticks, 55 Hz for 5
void ChimeBeep();    // 400, 600, 810 Hz, 1 tick each

}  // namespace common
