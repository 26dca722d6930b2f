// Text files of the suite (KV.CNF, RUNWHAT.DAT): lines of code page 437 text ended by CR LF.
//
// Reading takes a line up to CR LF, or up to a LF of its own (files written with LF line ends), and
// stops at the DOS end-of-file mark (Ctrl+Z). A CR that no LF follows (a file edited elsewhere) is
// a character of its line, never a line end: a line split there would move every later line, and
// with it every later setting, one place down.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Reads every line of a text file. Returns 0 or the DOS error of opening or reading it.
int ReadTextLines(std::string_view name, std::vector<std::string>& lines);
// Creates (or truncates) the file and writes the lines, each ended by CR LF, then flushes it.
int WriteTextLines(std::string_view name, const std::vector<std::string>& lines);
// Writes the lines into a temporary file beside name and moves it into place only when it is
// complete and flushed, so a failure never leaves a truncated file; then forces the directory to
// disk, so that once it returns 0 the new file stays after a power cut.
int ReplaceTextLines(std::string_view name, const std::vector<std::string>& lines);

// Splits text into lines by the rules above.
std::vector<std::string> SplitTextLines(std::string_view text);

}  // namespace common
