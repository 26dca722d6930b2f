/*
 * Builds a label as one text: lines indented and cut to a column range, then a closing line of
 * printer codes.
 */
#include "common/printed_label.h"

#include "common/printer.h"

namespace common {

// The text is a static buffer that the next call overwrites.
const std::string& LabelText(const LabelLines& lines, int column, int startColumn, int lastColumn) {
  static std::string text;
  text.clear();
  const size_t indent = column > 1 ? static_cast<size_t>(column - 1) : 0;
  // Column 5 and lastColumn 40 give indent 4, room 36.
  const size_t room = lastColumn > static_cast<int>(indent) ? static_cast<size_t>(lastColumn) - indent : 0;
  // The first line goes on from where the printed line stands; the others start a line.
  if (static_cast<int>(indent) > startColumn) text.append(indent - static_cast<size_t>(startColumn), ' ');
  bool first = true;
  for (const LabelLine& line : lines) {
    if (!first) text.append(indent, ' ');
    first = false;
    const size_t from = text.size();
    for (size_t i = 0; i < line.count; ++i) text.append(line.pieces[i]);
    if (text.size() - from > room) text.resize(from + room);
    for (size_t i = from; i < text.size(); ++i) {
      // Without the cast, bytes from 128 up would be blanked where char is signed.
      if (static_cast<unsigned char>(text[i]) < 32) text[i] = ' ';
    }
    text.append(kLineEnd);
  }
  text.append(indent, ' ');
  text.append(kTenPitch);
  text.push_back(kCancelCondensed);
  text.append(kLineEnd);
  return text;
}

}  // namespace common
