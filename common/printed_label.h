// The printed mailing label: an address as five printed lines and one control line, each from the
// label column (AddressTabPosition), as the mailing labels, the heading of statements and the
// printed invoice print it.
//
//   line  contents
//   1-5   the five address lines, each a few pieces put together (a name and a blank and a name)
//   6     Esc "P" (10 characters per inch) and byte 18 (condensed off)
//
// A byte below 32 in the pieces (the record files may come from another program) is printed as a
// blank, never as a code that changes the printer's mode.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace common {

// One line of a label as the pieces it is made of, which stay in the record they come from: a
// label is put together without a text of its own per line.
struct LabelLine {
  std::array<std::string_view, 5> pieces{};
  size_t count = 0;

  void Add(std::string_view piece) { pieces[count++] = piece; }
};
using LabelLines = std::array<LabelLine, 5>;

// The printed label from column column (1 and up), whose first line goes on from startColumn (the
// printed line's column now) and the others start a line. A line that would pass lastColumn is cut
// there. The text is held in one buffer that the next label reuses.
const std::string& LabelText(const LabelLines& lines, int column, int startColumn,
                             int lastColumn = std::numeric_limits<int>::max());

}  // namespace common
