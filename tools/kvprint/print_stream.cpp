/*
 * Turns a printer's byte stream into pages of positioned cells. Byte sends each byte by state:
 * image data being skipped comes first, then an Esc sequence in progress, then Plain, which moves
 * the head, changes modes or prints. LineFeed and EndPage keep the position on the form, and
 * EndPage hands the page to the callback and clears it for the next. The state is kept between
 * calls, so input may be cut anywhere; Finish must come last to release a page still being filled.
 */
#include "tools/kvprint/print_stream.h"

#include <algorithm>
#include <string_view>

namespace kvprint {
namespace {

// Esc commands of the printer's set that carry parameter bytes, by how many.
constexpr std::string_view kOneParameter = "-3AJjQlNRSxkt!pUsIiaW/%^";
constexpr std::string_view kTwoParameters = "$\\?";
// Bit-image commands: n1 n2 and then n1 + 256 n2 columns of data.
constexpr std::string_view kImages = "KLYZ";

int BytesPerColumn(uint8_t density) { return density >= 32 ? 3 : 1; }

bool In(std::string_view set, uint8_t byte) { return set.find(static_cast<char>(byte)) != std::string_view::npos; }

}  // namespace

bool Page::Blank() const {
  return std::all_of(lines.begin(), lines.end(), [](const std::vector<Cell>& line) { return line.empty(); });
}

void PrintStream::Feed(std::string_view bytes) {
  for (char c : bytes) Byte(static_cast<uint8_t>(c));
}

void PrintStream::Finish() {
  // The last page goes out only if it holds a cell, so a closing form feed adds no blank sheet,
  // while an empty stream still gives one page.
  if (!page_.Blank() || pages_ == 0) EndPage();
  esc_ = EscState::kNone;
  skipBytes_ = 0;
}

void PrintStream::Byte(uint8_t byte) {
  if (skipBytes_ > 0) {
    --skipBytes_;
    return;
  }
  switch (esc_) {
    case EscState::kNone:
      Plain(byte);
      return;
    case EscState::kCommand:
      EscCommand(byte);
      return;
    case EscState::kParameters:
      EscParameter(byte);
      return;
    case EscState::kImageLength:
      EscImageLength(byte);
      return;
  }
}

void PrintStream::EscCommand(uint8_t byte) {
  // Back to plain bytes by default; commands with parameters set another state below. An unlisted
  // command is taken to have none.
  esc_ = EscState::kNone;
  escCommand_ = byte;
  switch (byte) {
    case code::kTenPitch:
      return;  // the only pitch besides condensed print
    case code::kInitialise:
      condensed_ = false;
      doubleWidth_ = false;
      return;
    case code::kFormLength:
      SkipParameters(1);
      return;
    case code::kTabStops:
    case code::kVerticalStops:
      SkipParameters(-1);  // up to a NUL
      return;
    case code::kBitImage:
      ReadImageLength(-1);  // the density byte first
      return;
    case code::kExtended:
      ReadImageLength(-2);  // the command letter first
      return;
    default:
      break;
  }
  if (PrintMode(byte)) return;
  if (In(kOneParameter, byte)) {
    SkipParameters(1);
  } else if (In(kTwoParameters, byte)) {
    SkipParameters(2);
  } else if (In(kImages, byte)) {
    escCommand_ = 0;  // one byte a column
    ReadImageLength(0);
  }
}

void PrintStream::SkipParameters(int count) {
  esc_ = EscState::kParameters;
  escParameters_ = count;
}

void PrintStream::ReadImageLength(int first) {
  esc_ = EscState::kImageLength;
  imageLengthBytes_ = first;
}

bool PrintStream::PrintMode(uint8_t byte) {
  switch (byte) {
    case code::kDoubleWidth:
      doubleWidth_ = true;
      return true;
    case code::kCondensed:
      condensed_ = true;
      return true;
    default:
      return false;
  }
}

void PrintStream::EscParameter(uint8_t byte) {
  if (escParameters_ < 0) {
    if (byte == 0) esc_ = EscState::kNone;
    return;
  }
  // In Esc C 0 11 the 0 clears escCommand_ without using up the count, so 11 ends the command.
  // With escCommand_ cleared, a second 0 counts as the value.
  if (escCommand_ == code::kFormLength && byte == 0) {
    escCommand_ = 0;  // Esc C 0 n: one more byte
    return;
  }
  if (--escParameters_ == 0) esc_ = EscState::kNone;
}

void PrintStream::EscImageLength(uint8_t byte) {
  if (imageLengthBytes_ == -1) {  // Esc * m: the density
    escCommand_ = byte;
    imageLengthBytes_ = 0;
    return;
  }
  if (imageLengthBytes_ == -2) {  // Esc ( c: the command letter
    escCommand_ = 0;
    imageLengthBytes_ = 0;
    return;
  }
  imageLength_[static_cast<size_t>(imageLengthBytes_++)] = byte;
  if (imageLengthBytes_ == 2) {
    esc_ = EscState::kNone;
    // Low byte first. Esc * with density 33 and then 44, 1 means 44 + 256 = 300 columns of 3
    // bytes: 900 bytes to skip.
    int64_t length = imageLength_[0] + 256 * imageLength_[1];
    skipBytes_ = escCommand_ == 0 ? length : length * BytesPerColumn(escCommand_);
  }
}

void PrintStream::Plain(uint8_t byte) {
  switch (byte) {
    case code::kLineFeed:
    case code::kVerticalTab:
      LineFeed();
      return;
    case code::kFormFeed:
      EndPage();
      return;
    case code::kReturn:
      x_ = 0;
      return;
    case code::kBackspace:
      x_ = std::max(0, x_ - PitchUnits());
      return;
    case code::kTab: {
      int stop = 8 * PitchUnits();
      // From column 8 exactly, the next stop is 16. A stop at or past the carriage's edge is
      // ignored and the head stays where it is.
      int next = (x_ / stop + 1) * stop;
      if (next < kCarriageUnits) x_ = next;
      return;
    }
    case code::kCondensedOff:
      condensed_ = false;
      return;
    case code::kDoubleWidthOff:
      doubleWidth_ = false;
      return;
    case code::kEsc:
      esc_ = EscState::kCommand;
      return;
    default:
      if (PrintMode(byte) || byte < code::kFirstPrintable || byte == code::kDelete) return;
      Print(byte);
  }
}

void PrintStream::Print(uint8_t byte) {
  // The line feed ends double width, so a wide character that does not fit goes below at single
  // width. The line must be looked up afterwards, as line_ has changed.
  if (x_ + PitchUnits() > kCarriageUnits) LineFeed();  // the line is full: the printer goes on below
  std::vector<Cell>& line = page_.lines[static_cast<size_t>(line_)];
  // Returns and backspaces allow overprinting without end, so the cells are capped; past the cap
  // the head still moves.
  if (line.size() < kMaxCellsPerLine) {
    line.push_back(Cell{byte, condensed_, doubleWidth_, static_cast<uint16_t>(x_)});
  }
  x_ += PitchUnits();
}

void PrintStream::LineFeed() {
  x_ = 0;
  doubleWidth_ = false;
  if (++line_ == kLinesPerPage) EndPage();
}

void PrintStream::EndPage() {
  // The callback must run before the lines are cleared. Condensed print carries over to the next
  // page; double width does not.
  onPage_(page_);
  ++pages_;
  for (std::vector<Cell>& line : page_.lines) line.clear();
  line_ = 0;
  x_ = 0;
  doubleWidth_ = false;
}

}  // namespace kvprint
