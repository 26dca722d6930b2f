// The questions the main program's files ask in a box on rows 19 to 21: a line typed after a
// label, a yes-or-no answer, and a notice that waits for a key. Each box puts back what it covered.
#pragma once

#include <string>
#include <string_view>

namespace invoicing {

// The label and a field of width after it; the text typed (trimmed), with common::ResultKey the
// key that ended it (13 Enter, -59 F1 or Esc, -68 F10, ...).
std::string AskLine(std::string_view label, int width, int classes);

// " text (Y/N): " and a key: true for Y. N, and F1, Esc or F10 (left in common::ResultKey), give
// false; Enter is no answer here, so that nothing is changed by a key pressed once too often.
bool Confirm(std::string_view text);

// A notice with a beep (error) or a chime (done), until a key is pressed.
void Notice(std::string_view text, bool error);
// The same; the code of the key that closed it (common::GetKey's).
int NoticeKey(std::string_view text, bool error);

}  // namespace invoicing
