// The printer's side of a print job: the bytes the programs send to LPT1, read as a 9-pin
// dot-matrix printer of the suite's day read them, into pages of printed lines.
//
// The printer's carriage is 8 inches wide and its continuous form 11 inches long:
//   - a page holds 66 lines at 6 lines per inch; the 67th line starts a new page;
//   - a line holds 80 characters at 10 characters per inch, or 137 in condensed print (17.1 cpi);
//     a character that does not fit any more starts the next line, as the printer's full buffer did;
//   - positions along a line are counted in carriage units of 1/1370 inch, so that both pitches are
//     whole numbers: a 10 cpi character is 137 units, a condensed one 80, the carriage 10,960.
//
// The codes (every other byte below 32, and 127, prints nothing):
//   10 LF     the next line, at the left margin; double width ends
//   11 VT     as LF (no vertical tabs are ever set)
//   12 FF     the page ends (a blank one too), the next starts at its first line
//   13 CR     back to the left margin of the same line (what follows prints over it)
//    8 BS     back one character of the pitch in use
//    9 HT     to the next tab stop, every 8 characters of the pitch in use
//   14 SO     double width to the end of the line (also Esc 14)
//   15 SI     condensed print on
//   18 DC2    condensed print off
//   20 DC4    double width off
//   Esc "P"   10 characters per inch (condensed print stays as 15 and 18 set it)
//   Esc "@"   the printer's defaults: 10 cpi, condensed and double width off. The printer sink writes
//             it after every job it appends to a capture file, where it marks the job's end.
//   Esc 14    as SO
// Other Esc sequences are skipped with their parameter bytes where the printer's command set gives
// them some (Esc "W" n, Esc "C" n, bit images, the extended commands Esc "(" c nL nH and their
// bytes, among them the records of a capture file's job mark, platform/job_marks.h, ...), otherwise
// as Esc and the byte after it. Bytes
// 32-126 and 128-255 print as their code page 437 characters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kvprint {

// The bytes of the printer's command set that this reading obeys (the table above).
namespace code {
constexpr uint8_t kBackspace = 8;      // BS
constexpr uint8_t kTab = 9;            // HT
constexpr uint8_t kLineFeed = 10;      // LF
constexpr uint8_t kVerticalTab = 11;   // VT
constexpr uint8_t kFormFeed = 12;      // FF
constexpr uint8_t kReturn = 13;        // CR
constexpr uint8_t kDoubleWidth = 14;   // SO, and after Esc
constexpr uint8_t kCondensed = 15;     // SI, and after Esc
constexpr uint8_t kCondensedOff = 18;  // DC2
constexpr uint8_t kDoubleWidthOff = 20;  // DC4
constexpr uint8_t kEsc = 27;
constexpr uint8_t kFirstPrintable = 32;
constexpr uint8_t kDelete = 127;
// After Esc:
constexpr uint8_t kTenPitch = 'P';
constexpr uint8_t kInitialise = '@';
constexpr uint8_t kFormLength = 'C';     // n lines, or 0 n inches
constexpr uint8_t kTabStops = 'B';       // stops up to a NUL
constexpr uint8_t kVerticalStops = 'D';  // stops up to a NUL
constexpr uint8_t kBitImage = '*';       // m n1 n2, then columns of m's bytes
constexpr uint8_t kExtended = '(';       // c nL nH, then nL + 256 nH bytes
}  // namespace code

constexpr int kLinesPerPage = 66;
constexpr int kPicaUnits = 137;       // one character at 10 cpi
constexpr int kCondensedUnits = 80;   // one character in condensed print
constexpr int kCarriageUnits = 10960; // 8 inches: 80 pica or 137 condensed characters
constexpr int kUnitsPerInch = 1370;
// Overprinting (CR, BS) on one line is kept up to this many characters; what comes after is not
// drawn, so a stream that returns the carriage forever cannot grow a page without end.
constexpr size_t kMaxCellsPerLine = 1024;

// One printed character: its code page 437 byte, where it starts on the line and how wide it is.
struct Cell {
  uint8_t byte = ' ';
  bool condensed = false;
  bool doubleWidth = false;
  uint16_t x = 0;  // carriage units from the left margin

  int Units() const { return (condensed ? kCondensedUnits : kPicaUnits) * (doubleWidth ? 2 : 1); }
  bool operator==(const Cell&) const = default;
};

struct Page {
  std::array<std::vector<Cell>, kLinesPerPage> lines;  // lines[0] is the first line of the form
  bool Blank() const;
};

// Reads a job's bytes in any pieces; calls the page handler with each page as soon as it ends, so
// that a job of any length needs the memory of one page.
class PrintStream {
 public:
  using PageHandler = std::function<void(const Page&)>;
  explicit PrintStream(PageHandler onPage) : onPage_(std::move(onPage)) {}

  void Feed(std::string_view bytes);
  // The end of the job: the page in progress is handed on when anything is printed on it (line
  // feeds after the last form feed only move the paper); a job that printed no page at all gives
  // one blank page.
  void Finish();
  int PagesDone() const { return pages_; }

 private:
  void Byte(uint8_t byte);
  // The byte after an Esc, a parameter byte, a byte of a bit image's length.
  void EscCommand(uint8_t byte);
  void EscParameter(uint8_t byte);
  void EscImageLength(uint8_t byte);
  // The Esc sequence goes on with count parameter bytes (-1: up to a NUL), or with a bit image's
  // length from its byte first (-1: a density byte before it, -2: a command letter before it).
  void SkipParameters(int count);
  void ReadImageLength(int first);
  // SO and SI, alone or after Esc: sets double width or condensed print and says so; false for any
  // other byte.
  bool PrintMode(uint8_t byte);
  // A byte outside any Esc sequence: a control code or a character.
  void Plain(uint8_t byte);
  void Print(uint8_t byte);
  void LineFeed();
  void EndPage();
  int PitchUnits() const { return (condensed_ ? kCondensedUnits : kPicaUnits) * (doubleWidth_ ? 2 : 1); }

  PageHandler onPage_;
  Page page_;
  int line_ = 0;
  int x_ = 0;
  bool condensed_ = false;
  bool doubleWidth_ = false;
  int pages_ = 0;
  // An Esc sequence being skipped: the bytes still to come of it.
  enum class EscState : uint8_t { kNone, kCommand, kParameters, kImageLength };
  EscState esc_ = EscState::kNone;
  uint8_t escCommand_ = 0;
  int escParameters_ = 0;
  std::array<uint8_t, 2> imageLength_{};
  int imageLengthBytes_ = 0;
  int64_t skipBytes_ = 0;
};

}  // namespace kvprint
