// One printed line put together in memory and handed to the printer as one piece.
//
// The printed reports lay their lines out in columns: a text, a tab to a column, the next text.
// Sent piece by piece, every text and every run of tab blanks is a write of its own to the
// printer; a line built here is one. The layout rules are those of common/printer.h: the column
// counts printable characters only (the codes 12, 14, 15, 18 and Esc with the byte after it take
// none), and a tab to a column the line has reached or passed adds nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/printer.h"

namespace common {

class PrintedLine {
 public:
  // A line that goes on from where the printed line stands now (LColumn).
  PrintedLine();
  PrintedLine(const PrintedLine&) = delete;
  PrintedLine& operator=(const PrintedLine&) = delete;

  PrintedLine& operator<<(std::string_view text) {
    if (text.empty()) return *this;
    std::memcpy(Grow(text.size()), text.data(), text.size());
    Track(text);
    return *this;
  }
  PrintedLine& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // A record text with its bytes below 32 as blanks: a code there would change the printer's mode.
  PrintedLine& Printable(std::string_view text);
  // count copies of c.
  PrintedLine& Repeat(char c, size_t count);
  // Blanks up to column col (from 1).
  PrintedLine& Tab(int col);
  // The text put together so far.
  std::string_view Text() const { return longer_ ? std::string_view(text_) : std::string_view(room_.data(), size_); }

  // Sends the text without ending the line, and starts again empty from where it stands.
  void Print();
  // Sends the text and the line end (CR LF) in one piece.
  void End();

 private:
  // Moves the column over text, which has been added. Most texts hold no code at all (every code
  // is a byte below 32), and each of their bytes takes a column; the fields and fixed texts of a
  // line are short, so this is worked out where the text is added.
  void Track(std::string_view text) {
    if (!at_.afterEsc && std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
      at_.column += static_cast<int>(text.size());
      return;
    }
    at_.Advance(text);  // a text that holds codes, byte by byte
  }
  // Room for count more characters at the end of the text.
  char* Grow(size_t count) {
    if (!longer_ && count <= kRoom - size_) {
      char* at = room_.data() + size_;
      size_ += count;
      return at;
    }
    return GrowLonger(count);
  }
  // The same once the text outgrows the line's own room.
  char* GrowLonger(size_t count);
  // Forgets the text.
  void Clear();

  // The text is held in room of the line's own (the lines of the reports are a few hundred
  // characters), and moves into text_ when it outgrows it.
  static constexpr size_t kRoom = 1024;
  std::array<char, kRoom> room_;
  size_t size_ = 0;
  bool longer_ = false;
  std::string text_;
  PrintedColumn at_;
};

}  // namespace common
