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
// Names the print job that the next bytes begin or continue ("Invoice 10431", "Statements
// 2027-01-04"), the title a spooler or a PDF file gets; what is held is sent first, so that the
// name falls where those bytes begin. A report that names its job keeps it until the report ends
// (EndPrintJob), also while it waits for the user. False when those held bytes could not be
// delivered.
bool PrintJobTitle(std::string_view title);
// The same with today's date after the title: "Statements 2027-01-04".
bool PrintJobTitleDated(std::string_view title);
// Says that a document of its own begins here within the job (one invoice), named for a file of
// its own ("invoice-10431-SMITH"); what is held is sent first (false when it could not be
// delivered). The printed bytes do not change.
bool PrintDocument(std::string_view name);

// Held output. A printed report sends thousands of short lines, and each write to the printer
// costs about as much as reading a record. While output is held, LPrint keeps the text in memory
// (and says it was taken) until 16 KB are held, the program waits for a key, the print job ends, or
// holding stops; the bytes and their order are the same. A printer check (PrinterReady) sends what
// has been held for a clock tick or more, so a report that checks the printer at every short page
// (a statement, a label) does not send each page on its own, and the printer is still asked about
// what was printed up to a tick before. Only a caller that does not look at LPrint's answer may
// hold output.
//
// Held bytes that the printer does not take are not sent again, and the sending says so (LPrint
// too, when it sent the 16 KB and they were not taken). Because the report that holds its output
// does not look at each answer, the next printer check also says that the printer is not ready,
// once: the report hears of it as of a printer that has stopped, in the "PRINTER IS NOT READY:"
// box of WaitPrinter at its next page, where the user may try again or give up; held output refused
// at a report's end is told at the next report's check.
//
// Starts (true) or stops holding; stopping sends what is held, false when it was not taken.
bool HoldPrinterOutput(bool hold);
// Sends what is held now; false when it could not be delivered.
bool SendHeldOutput();
// The send of a printer check: what has been held for a clock tick or more. False when the printer
// did not take it, or did not take held output sent since the last check (which it says once).
bool SendHeldOutputIfDue();
// Forgets what is held, the holding and the printed line, as a program begins.
void ResetPrinterState();

}  // namespace common
