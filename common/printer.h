// Printed output: lines of text and Epson printer codes sent to LPT1.
//
// The printer column counts printable characters only: the codes 12 (form feed), 14 (double width),
// 15 (condensed), 18 (cancel condensed) and the Esc sequences (Esc and the byte after it) take no
// column. Nothing ever starts a new line by itself: a line ends only where the report ends it.
#pragma once

#include <string>
#include <string_view>

namespace common {

constexpr char kFormFeed = '\x0C';
constexpr char kDoubleWide = '\x0E';
constexpr char kCondensed = '\x0F';
constexpr char kCancelCondensed = '\x12';
inline constexpr std::string_view kTenPitch = "\x1BP";       // Esc "P": 10 characters per inch
inline constexpr std::string_view kDoubleWideEsc = "\x1B\x0E";  // Esc 14: double width for one line
inline constexpr std::string_view kLineEnd = "\r\n";

// The column of a printed line as text moves it, by the rule above: a line end goes back to column
// 0, each other byte takes a column but for the codes and the Esc sequences. LPrint keeps the
// printed line's; a report that lays a line out before it sends it keeps one of its own.
struct PrintedColumn {
  int column = 0;
  bool afterEsc = false;  // the last byte was an Esc: the next one takes no column

  // Moves the column over text, byte by byte.
  void Advance(std::string_view text);
};

// Sends text without ending the line. False when the printer did not take it.
bool LPrint(std::string_view text);
// Sends text and ends the line (CR LF).
bool LPrintLine(std::string_view text = {});
// Moves to column col (from 1) of the printed line with blanks; nothing when the line is already
// at or past it.
bool LTab(int col);
// The printable characters sent since the line began.
int LColumn();
// Says that a report has ended: the print job goes to the printer as a whole. False when bytes
// held until then could not be delivered.
bool EndPrintJob();

// Held output. A printed report sends thousands of short lines, and each write to the printer
// costs about as much as reading a record. While output is held, LPrint keeps the text in memory
// (and says it was taken) until 16 KB are held, the program waits for a key, the print job ends, or
// holding stops; the bytes and their order are the same. A printer check (PrinterReady) sends what
// has been held for a clock tick or more, so a report that checks the printer at every short page
// (a statement, a label) does not send each page on its own, and the printer is still asked about
// what was printed up to a tick before. Only a caller that does not look at LPrint's answer may
// hold output.
void HoldPrinterOutput(bool hold);
// Sends what is held now; false when it could not be delivered (it is not sent again).
bool SendHeldOutput();
// Sends what is held when it has been held for a clock tick or more.
void SendHeldOutputIfDue();

}  // namespace common
