// The reconfigure program's own screen helpers, shared by all its screens: its key reader, its
// yes/no and notice box, the status panel, its text field and the key line at the foot of the
// screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace reconfigure {

// Waits for a key allowed by allowed (upper case letters and digits, "\r" for Enter). Esc (kEsc),
// F1, F10 and Up end the wait at once with that key's code in ResultKey; every other key
// that is not allowed beeps and the wait goes on. An allowed key ends it with ResultKey 0 and is
// echoed at the cursor; Enter is taken as "Y" when allowed is "YN\r". The key taken is left in
// LastKeyText and returned.
std::string ReadChoiceKey(std::string_view allowed);

// " text " in a framed box on row (column 0 centres it) with a yes/no answer read by ReadChoiceKey;
// what the box covered is put back when it closes. The answer is in LastKeyText, a function key
// also in ResultKey. Used for notices too: Y, N, Enter, Esc, F1, F10 and Up all close it.
void AskBox(std::string_view text, int row, int col);

// A notice of any length: as AskBox when it fits one line of the screen's box (kNoticeWidth
// characters), otherwise broken between words into as many lines as it needs, in one framed box
// whose first line is on row (higher, when the box would not end above the foot of the screen),
// closed as AskBox is.
inline constexpr size_t kNoticeWidth = 72;
void NoticeBox(std::string_view text, int row);

// The status panel on rows 19 to 21 with text in its middle and the cursor after it.
void ShowPanel(std::string_view text);

// A free text field of width at (row, col) taking the character classes given; the editor's
// options are set for it on every call, and keys typed ahead are kept for the next field. The key
// that ended it is left in ResultKey.
void TextField(std::string& text, int width, int row, int col, int classes, int attr);

// Edits fields 1 to count in turn, each by editField(n), which leaves the key that ended it in
// ResultKey: Up goes back a field (a beep on the first), F1 and F10 leave at once with what has
// been typed so far, every other key goes on to the next field. True when the last field was left
// forwards, false when F1 or F10 ended the screen.
bool EditFieldsInTurn(int count, const std::function<void(int)>& editField);

// The key line on row 25 (" F1 = Previous Menu ... F10 = Exit Program "); leaves the console
// colours white on black.
void ShowKeyLine();

// Console colours white on blue and the screen cleared; withBorder also sets the light-blue border.
void ClearProgramScreen(bool withBorder = false);

}  // namespace reconfigure
