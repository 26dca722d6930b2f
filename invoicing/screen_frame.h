// The frame of the main program's screens, drawn as the suite's screen images are: a double frame
// in white on cyan, the title on a light grey band, white on blue inside, values in black fields,
// and the key line on row 25.
#pragma once

#include <string_view>

namespace invoicing {

// Attributes of the frame and its parts.
constexpr int kFrameAttr = 0x3F;   // white on cyan
constexpr int kTitleAttr = 0x70;   // black on light grey
constexpr int kInsideAttr = 0x1F;  // white on blue
constexpr int kLabelAttr = 0x1B;   // light cyan on blue
constexpr int kNoteAttr = 0x1E;    // yellow on blue
constexpr int kFieldAttr = 0x0E;   // yellow on black: a value, and a field being edited
constexpr int kKeyLineAttr = 0x70;

// Clears the screen to blue and draws the frame from row 1 to bottom: "╔═╗" on row 1, the title
// centred on row 2 between the frame's sides, "╠═╣" on row 3 (unless titleRule is false), "║"
// down both sides and "╚═╝" on bottom.
void DrawFrame(std::string_view title, int bottom, bool titleRule = true);
// A single-line separator "╟─...─╢" across the frame on row, with label (when given) written
// into it at column col.
void DrawSeparator(int row, std::string_view label = {}, int col = 3);
// Text at (row, col) in attr, written straight to the screen.
void Put(std::string_view text, int row, int col, int attr);
// A black field of width cells at (row, col) holding text (cut to the width).
void PutField(std::string_view text, int row, int col, int width);
// Row 25: " F1 = ... │ middle, centred │ F10 = Exit Program ".
void DrawKeyLine(std::string_view left, std::string_view middle);

}  // namespace invoicing
