// Console, keyboard, printer and disk services of the common library, compiled into all three
// programs.
//
// Screen rows and columns count from 1. Attributes: bits 0-3 foreground, 4-6 background, 7 blink;
// a foreground of 16-31 means colour (value - 16) blinking. Texts are code page 437 bytes.
// Every service works on the platform of the running program (platform::Current()).
//
// The screen services write the video page directly; the page is shown when the program next
// waits for a key or pauses. The PC's page number and retrace wait have no meaning here: there is
// one page and no snow, so those arguments are gone.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace common {

// ---- Screen services ---------------------------------------------------------------------------

// A 4,000-byte screen image laid out like the video page (character, attribute, ...).
using ScreenImage = std::array<uint8_t, platform::kPageBytes>;

// Writes text from (row, col) on with attribute attr; no cursor movement, no wrapping or scrolling
// (cells past the end of the page are dropped). An empty text does nothing.
void PrintAt(std::string_view text, int row, int col, int attr);
// count copies of c from (row, col) on, as PrintAt would write them (nothing for a count below 1).
void RepeatAt(char c, int count, int row, int col, int attr);
// The same into a screen image held in memory.
void ImageWriteAt(ScreenImage& image, std::string_view text, int row, int col, int attr);
// attr = (bg AND 15) x 16 + (fg AND 16) x 8 + (fg AND 15).
int MakeAttr(int fg, int bg);

// A saved screen rectangle: exactly (bottom - top + 1) x (right - left + 1) cells, row after row.
struct ScreenRegion {
  int top = 1, left = 1, bottom = 1, right = 1;
  std::vector<uint8_t> cells;  // character, attribute, ...
};
ScreenRegion SaveRegion(int top, int left, int bottom, int right);
void RestoreRegion(const ScreenRegion& region);
// Fills the rectangle from the start of cells (as many as there are), row after row.
void RestoreRegion(std::span<const uint8_t> cells, int top, int left, int bottom, int right);

// The run-length packed form of the screen image file: the 2,000 characters, then the 2,000
// attributes, each half packed on its own (FFh 00h = a literal FFh, FFh n = n more copies of the
// byte before).
std::vector<uint8_t> PackScreen(const ScreenImage& image);
// Rebuilds the image. False when the packed bytes are damaged: a half that would run past its
// 2,000 bytes, a repeat with nothing before it, or bytes that run out before the image is whole.
bool UnpackScreen(std::span<const uint8_t> packed, ScreenImage& image);

// ---- Ordinary console output: colours, clear screen, cursor, text at the cursor ---------------

void SetColors(int fg, int bg);  // foreground 0-31 (16-31 blink), background 0-7
void SetBorder(int colour);
void ClearScreen();              // blanks in the current colours; cursor to row 1, column 1
void Locate(int row, int col);
void ShowCursor(bool visible);
void CursorShape(int startLine, int endLine);
int CursorRow();
int CursorCol();
// Writes text at the cursor in the current colours and moves the cursor on, wrapping at column 80
// and scrolling the screen up at the bottom, as the console does.
void PrintText(std::string_view text);
// PrintText, then a new line.
void PrintLine(std::string_view text = {});
// Reads a line typed at the cursor (echoed in the current colours; Backspace mends) until Enter.
std::string InputLine(size_t maxLength = 78);

// ---- The on-screen clock ----------------------------------------------------------------------

// Prepares the clock: 24-hour or 12-hour (am/pm) form, with or without seconds, updated every
// refreshTicks ticks (0 means 9, 256 or more mean 255), first character at (row, col) (both 0:
// row 1 at the right edge), attribute attr. Does not show it.
void ClockSetup(bool hour24, bool seconds, int refreshTicks, int row, int col, int attr);
// on: start showing it (at once, then every refresh); off: stop and blank its cells.
void ClockOn(bool on);
bool ClockRunning();
// The clock's text for a time of day, as it would show it.
std::string ClockText(int hour, int minute, int second);

// ---- Keyboard, timer, printer -----------------------------------------------------------------

void FlushKeys();
// Takes a waiting key without waiting: the BIOS pair, or {0, 0} when none.
platform::KeyPress PollKey();
// Waits for a key (the clock runs meanwhile) and returns its pair.
platform::KeyPress WaitKeyPress();
// The key code of WaitKeyPress: character code, or minus the scan code of an extended key.
int GetKey();
// Waits until count timer ticks have passed (18.2 a second); 0 returns at once.
void WaitTicks(int count);
// True when LPT1 can take output (port 1-3; only 1 exists); false for any other port. Sends held
// output that is due first, and says false as well when held output sent since the last check was
// not taken (common/printer.h).
bool PrinterReady(int port);
// The PC restarted itself here. A Linux computer is not restarted by a user program: the program
// ends and the suite's main program starts again.
[[noreturn]] void WarmRestart();

// ---- Text helpers -----------------------------------------------------------------------------

// ASCII letters only; bytes 128-255 are left alone.
std::string UpperCase(std::string_view text);
// In every run of letters the first becomes upper case, the rest lower case ("o'neil" -> "O'Neil").
void ProperCase(std::string& text);
// Removes every character of removeSet, moving the kept ones to the front; the text keeps its
// length. Returns how many were kept.
int StripChars(std::string& text, std::string_view removeSet);
// Month from positions 1-2, day 4-5, year 7-8 (7-10 for a 10-character text); a year of 1900 or
// less gets 1900 added. Digits are not checked.
void TextToDate(int& month, int& day, int& year, std::string_view text);
// "MM/DD/YY" into the first 8 positions of a text of 8 or more; the 10-character form with the
// four-digit year into a text of 10 or more (a year of 100 or less gets 1900 first). Shorter texts
// are left alone.
void DateToText(int month, int day, int year, std::string& text);
void TimeToText(int hour, int minute, int second, std::string& text);
void TextToTime(int& hour, int& minute, int& second, std::string_view text);
// The value of a text: its leading number (blanks, sign, digits, point, exponent), 0 when none.
double Value(std::string_view text);
// A whole number as text, as the console prints it: a blank before a positive number.
std::string NumberText(long long value);
// Trailing blanks removed; leading and trailing blanks removed.
std::string RightTrim(std::string_view text);
std::string Trim(std::string_view text);
// The offset that centres a text of length in width: (width - length) / 2 rounded to the nearest
// whole number, a half going to the even one, as the screen prompts and printed headings centre
// their texts; never below 0.
constexpr int CentredOffset(int width, int length) {
  const int room = width - length;
  if (room <= 0) return 0;
  int offset = room / 2;
  if (room % 2 != 0 && offset % 2 != 0) ++offset;
  return offset;
}
// Cut or padded with blanks to width.
std::string PadRight(std::string_view text, size_t width, char fill = ' ');

// ---- File and disk services -------------------------------------------------------------------
// Results: 0 success, else a DOS error number (2 not found, 3 path not found, 4 too many open
// files, 5 access denied, 6 invalid handle, 21 drive not ready) or -1 for a short read or write.
// An empty name gives 3; names longer than 79 characters are cut to 79. No service stops the
// program. How these numbers travel on from here, and what the rest uses: common/result.h.

// True when the file can be opened for reading; a program name ("KV.EXE") is true when the program
// can be started.
bool FileExists(std::string_view name);
int FileDelete(std::string_view name);
// Copies source to destination in 2,048-byte blocks. The copy is made in a temporary file beside
// the destination, flushed, given the source's date stamp and only then renamed over the
// destination (which passes on the destination's rights; a new destination gets no right the
// source lacks), so a failed copy never leaves a half-written destination. -1 when the disk is full, else the DOS error that stopped the copy (5
// for a destination that may not be written or is not a file).
int FileCopy(std::string_view source, std::string_view destination);
// Free bytes on the drive named by the first letter ("" = current), capped at the largest 32-bit
// value; -1 for a drive that does not exist.
int32_t DiskFree(std::string_view drive);
// Creates or truncates the file, open for reading and writing.
int FileCreate(std::string_view name, int attributes, int& handle);
// Creates a file that does not exist yet, open for reading and writing: 80 when one does.
int FileCreateNew(std::string_view name, int& handle);
// access: 0 read, 1 write, 2 read/write (low two bits). share is accepted and ignored: one program
// runs at a time.
int FileOpen(std::string_view name, int access, int share, int& handle);
// The same with the access by name.
int FileOpen(std::string_view name, platform::Access access, int& handle);
// Closes the file: 0 or the DOS error of the close (a write the disk had not taken yet can show
// only here). The handle is gone either way.
int FileClose(int handle);
// count = buffer size. error 0 when all were moved, -1 when fewer were (done = bytes really moved),
// the DOS error otherwise (done = bytes moved before the failure). A count of 0 changes nothing.
void BlockRead(int handle, std::span<uint8_t> buffer, uint32_t& done, int& error);
void BlockWrite(int handle, std::span<const uint8_t> buffer, uint32_t& done, int& error);
// Forces the file's data to disk.
int FileFlush(int handle);
// Cuts the file off at the current position.
int FileTruncate(int handle);
// Positions counted from 1 (byte 1 is the first byte of the file).
int32_t FilePos(int handle);
// 0 or the DOS error of the move; a transfer after a failed move must not be made.
int FileSeek(int handle, int32_t position);
// Moves to byte (recordNumber - 1) x recordLength, counted from 0: 0 or the DOS error.
int SeekRecord(int handle, int recordLength, int32_t recordNumber);
// Moves to the end and returns the length.
int32_t SeekEnd(int handle);
// Length of the open file (0 when it cannot be told); the position is left where it was.
int32_t FileSize(int handle);
// Sets the file's date and time; a year of 1980 or more is a full year, a smaller one years after
// 1900. On any failure month becomes -1. The file is never truncated.
void SetFileStamp(std::string_view name, int& month, int day, int year, int hour, int minute, int second);
// The temporary file beside a file while it is written: its drive and base name with the
// extension "$$$" ("A:CUSTOMER.BAK" -> "A:CUSTOMER.$$$"). It is always made as a new file: what
// was left under that name is removed first, never written through.
std::string TemporaryBeside(std::string_view name);
// Creates (or truncates) the file and writes bytes into it, flushed and closed: 0 or the error (-1
// for a short write).
int WriteFileBytes(std::string_view name, std::span<const uint8_t> bytes);
// The same, written into the temporary file beside name, which takes the file's place (and its
// rights) only when it is complete and flushed; on any failure the temporary is deleted and the old
// file stays as it was. 5 when the old file may not be written or is not a file.
int ReplaceFileBytes(std::string_view name, std::span<const uint8_t> bytes);
// What a file service's result means for the named file, as a user is told it: "Access Denied",
// "File Not Found", "Not A File" (a directory or a device in the file's place), "Drive Not Ready",
// "Not Enough Disk Space" (-1), ...
std::string DosErrorText(std::string_view name, int error);
// The directory search: DOS names matching the pattern, with size and date stamp.
std::vector<platform::DirEntry> FindFiles(std::string_view pattern);

// ---- Today ------------------------------------------------------------------------------------
platform::DateTime Now();
// Sets the system date and time, as the DATE and TIME commands did (a two-digit year follows the
// century rule). 0, or 13 for a date or time that does not exist.
int SetSystemDateTime(int month, int day, int year, int hour, int minute, int second);

}  // namespace common
