#include "tools/kvprint/print_stream.h"

#include <algorithm>
#include <string_view>

namespace kvprint {
namespace {

constexpr uint8_t kEsc = 27;

// Esc commands of the printer's set that carry parameter bytes, by how many.
constexpr std::string_view kOneParameter = "-3AJjQlNRSxkt!pUsIiaW/%^";
constexpr std::string_view kTwoParameters = "$\\?";
// Bit-image commands: n1 n2 and then n1 + 256 n2 columns of data.
constexpr std::string_view kImages = "KLYZ";

int BytesPerColumn(uint8_t density) { return density >= 32 ? 3 : 1; }

}  // namespace

bool Page::Blank() const {
  return std::all_of(lines.begin(), lines.end(), [](const std::vector<Cell>& line) { return line.empty(); });
}

void PrintStream::Feed(std::string_view bytes) {
  for (char c : bytes) Byte(static_cast<uint8_t>(c));
}

void PrintStream::Finish() {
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
      break;
    case EscState::kCommand:
      esc_ = EscState::kNone;
      escCommand_ = byte;
      switch (byte) {
        case 'P':
          return;  // 10 cpi: the only pitch besides condensed print
        case '@':
          condensed_ = false;
          doubleWidth_ = false;
          return;
        case 14:
          doubleWidth_ = true;
          return;
        case 15:
          condensed_ = true;
          return;
        case 'C':  // form length: in lines (n), or in inches (0 n)
          esc_ = EscState::kParameters;
          escParameters_ = 1;
          return;
        case 'B':  // tab stops, up to a NUL
        case 'D':
          esc_ = EscState::kParameters;
          escParameters_ = -1;
          return;
        case '*':
          esc_ = EscState::kImageLength;
          imageLengthBytes_ = -1;  // the density byte first
          return;
        case '(':  // Esc ( c nL nH and nL + 256 nH bytes
          esc_ = EscState::kImageLength;
          imageLengthBytes_ = -2;
          return;
        default:
          break;
      }
      if (kOneParameter.find(static_cast<char>(byte)) != std::string_view::npos) {
        esc_ = EscState::kParameters;
        escParameters_ = 1;
      } else if (kTwoParameters.find(static_cast<char>(byte)) != std::string_view::npos) {
        esc_ = EscState::kParameters;
        escParameters_ = 2;
      } else if (kImages.find(static_cast<char>(byte)) != std::string_view::npos) {
        esc_ = EscState::kImageLength;
        escCommand_ = 0;  // one byte a column
        imageLengthBytes_ = 0;
      }
      return;
    case EscState::kParameters:
      if (escParameters_ < 0) {
        if (byte == 0) esc_ = EscState::kNone;
        return;
      }
      if (escCommand_ == 'C' && byte == 0) {
        escCommand_ = 0;  // Esc C 0 n: one more byte
        return;
      }
      if (--escParameters_ == 0) esc_ = EscState::kNone;
      return;
    case EscState::kImageLength:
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
        int64_t length = imageLength_[0] + 256 * imageLength_[1];
        skipBytes_ = escCommand_ == 0 ? length : length * BytesPerColumn(escCommand_);
      }
      return;
  }

  switch (byte) {
    case 10:
    case 11:
      LineFeed();
      return;
    case 12:
      EndPage();
      return;
    case 13:
      x_ = 0;
      return;
    case 8:
      x_ = std::max(0, x_ - PitchUnits());
      return;
    case 9: {
      int stop = 8 * PitchUnits();
      int next = (x_ / stop + 1) * stop;
      if (next < kCarriageUnits) x_ = next;
      return;
    }
    case 14:
      doubleWidth_ = true;
      return;
    case 15:
      condensed_ = true;
      return;
    case 18:
      condensed_ = false;
      return;
    case 20:
      doubleWidth_ = false;
      return;
    case kEsc:
      esc_ = EscState::kCommand;
      return;
    default:
      if (byte < 32 || byte == 127) return;
      Print(byte);
  }
}

void PrintStream::Print(uint8_t byte) {
  if (x_ + PitchUnits() > kCarriageUnits) LineFeed();  // the line is full: the printer goes on below
  std::vector<Cell>& line = page_.lines[static_cast<size_t>(line_)];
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
  onPage_(page_);
  ++pages_;
  for (std::vector<Cell>& line : page_.lines) line.clear();
  line_ = 0;
  x_ = 0;
  doubleWidth_ = false;
}

}  // namespace kvprint
