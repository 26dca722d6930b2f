/*
 * Turns the text source of a screen into an image of 2000 cells, each a character byte followed by
 * its attribute byte, and turns the shown part of such an image back into UTF-8. Parsing first
 * sorts the lines into header values and two layers of rows, then checks the area and the row
 * counts, and only then joins the layers cell by cell. Faults are gathered within a stage, but a
 * stage with faults keeps the next from running.
 */
#include "tools/screens/screen_source.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <sstream>

#include "platform/cp437.h"

namespace screens {
namespace {

// UTF-8 text into code points; nothing for a broken sequence.
std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte tell how many bytes follow: E2 shifted right by 4 is 14, so
    // two.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
    // The mask keeps the payload bits of the first byte. E2 95 94 gives 2, then hex 95, then hex
    // 2554, the glyph "╔".
    char32_t code = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c >> 6) != 2) return std::nullopt;
      code = (code << 6) | (c & 0x3F);
    }
    out += code;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// The whole word must be a number: "12x" returns false, though value has then already become 12.
bool ParseInt(const std::string& word, int& value, int base = 10) {
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return error == std::errc() && end == word.data() + word.size();
}

bool ParseByte(const std::string& word, uint8_t& value) {
  int v = 0;
  if (word.size() != 2 || !ParseInt(word, v, 16)) return false;
  value = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

bool ParseScreenSource(std::string_view text, ScreenSource& screen, std::vector<std::string>& errors) {
  errors.clear();
  screen = ScreenSource{};
  std::map<char32_t, uint8_t> colours;
  // Kept optional so that a missing fill line differs from a fill of 00 00.
  std::optional<std::array<uint8_t, 2>> fill;
  std::vector<std::u32string> characters, attributes;
  enum class Section { kHeader, kCharacters, kAttributes } section = Section::kHeader;
  bool haveNumber = false, haveArea = false;

  std::istringstream in{std::string(text)};
  std::string line;
  int lineNumber = 0;
  // Reads lineNumber by reference, so each message carries the line being read at that moment.
  auto fault = [&](const std::string& message) { errors.push_back("line " + std::to_string(lineNumber) + ": " + message); };

  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Rows are taken before the split into words, because blanks inside a row are cells.
    if (line[0] == '|') {
      if (section == Section::kHeader) {
        fault("a row before \"characters\"");
        continue;
      }
      auto row = DecodeUtf8(line);
      // A lone bar is its own last character; without the size test the length below would wrap
      // around.
      if (!row || row->size() < 2 || row->back() != U'|') {
        fault("a row must be cells between two bars, in UTF-8");
        continue;
      }
      std::u32string cells = row->substr(1, row->size() - 2);
      (section == Section::kCharacters ? characters : attributes).push_back(cells);
      continue;
    }
    std::vector<std::string> words = Words(line);
    if (words.empty()) continue;
    if (words[0] == "characters" && words.size() == 1) {
      section = Section::kCharacters;
    } else if (words[0] == "attributes" && words.size() == 1) {
      section = Section::kAttributes;
    } else if (section != Section::kHeader) {
      fault("unexpected text among the rows: " + line);
    } else if (words[0] == "screen" && words.size() == 2 && ParseInt(words[1], screen.number)) {
      haveNumber = true;
    } else if (words[0] == "area" && words.size() == 5 && ParseInt(words[1], screen.area.top) &&
               ParseInt(words[2], screen.area.left) && ParseInt(words[3], screen.area.bottom) &&
               ParseInt(words[4], screen.area.right)) {
      haveArea = true;
    } else if (words[0] == "colour" && words.size() >= 3) {
      auto letter = DecodeUtf8(words[1]);
      uint8_t attr = 0;
      if (!letter || letter->size() != 1 || !ParseByte(words[2], attr)) {
        fault("a colour is one letter and a hex attribute: " + line);
      } else if (!colours.emplace((*letter)[0], attr).second) {
        fault("colour letter given twice: " + words[1]);
      }
    } else if (words[0] == "fill" && words.size() == 3) {
      std::array<uint8_t, 2> cell{};
      if (!ParseByte(words[1], cell[0]) || !ParseByte(words[2], cell[1])) {
        fault("fill takes a character and an attribute in hex: " + line);
      } else {
        fill = cell;
      }
    } else {
      fault("not understood: " + line);
    }
  }

  lineNumber = 0;
  if (!haveNumber) fault("no \"screen\" line");
  if (!haveArea) fault("no \"area\" line");
  if (!errors.empty()) return false;

  const control::ScreenArea& area = screen.area;
  if (area.top < 1 || area.left < 1 || area.bottom > 25 || area.right > 80 || area.top > area.bottom ||
      area.left > area.right) {
    fault("the area lies outside the screen");
    return false;
  }
  size_t width = static_cast<size_t>(area.Width());
  // Rounded up, so the last row may be cut off by the image's end: at width 30, 2029 / 30 gives 67
  // rows, the last with 20 cells used.
  size_t maxRows = area.Whole() ? 25 : (2000 + width - 1) / width;
  if (area.Whole() && characters.size() != 25) fault("a whole screen has 25 rows of characters");
  if (!area.Whole() && characters.size() < static_cast<size_t>(area.Height())) fault("fewer rows than the area");
  if (characters.size() > maxRows) fault("more rows than the image holds");
  if (attributes.size() != characters.size()) fault("the attribute rows do not match the character rows");
  if (!area.Whole() && !fill) fault("a rectangle image needs a \"fill\" cell");
  if (!errors.empty()) return false;

  // The fill goes in first, so that the rows then overwrite it and it stays only beyond them.
  if (fill) {
    for (size_t cell = 0; cell < 2000; ++cell) {
      screen.image[cell * 2] = (*fill)[0];
      screen.image[cell * 2 + 1] = (*fill)[1];
    }
  }
  size_t cell = 0;
  for (size_t row = 0; row < characters.size(); ++row) {
    std::string where = "row " + std::to_string(row + 1) + ": ";
    if (characters[row].size() != width || attributes[row].size() != width) {
      errors.push_back(where + "rows must be " + std::to_string(width) + " cells wide");
      continue;
    }
    // Rows lie back to back at the area's width, not 80 cells apart: at width 30, the second row
    // starts at cell 30, byte 60.
    for (size_t col = 0; col < width && cell < 2000; ++col, ++cell) {
      auto byte = platform::GlyphToCp437(characters[row][col]);
      auto colour = colours.find(attributes[row][col]);
      if (!byte) {
        errors.push_back(where + "column " + std::to_string(col + 1) + " is no code page 437 glyph");
        continue;
      }
      if (colour == colours.end()) {
        errors.push_back(where + "column " + std::to_string(col + 1) + " has an unknown colour letter");
        continue;
      }
      screen.image[cell * 2] = *byte;
      screen.image[cell * 2 + 1] = colour->second;
    }
  }
  return errors.empty();
}

// Walks the image in the same back-to-back order as the parser, so rows beyond the area's height
// are left out.
std::string ShownText(const ScreenSource& screen) {
  std::string text;
  const control::ScreenArea& area = screen.area;
  size_t cell = 0;
  for (int row = 0; row < area.Height(); ++row) {
    for (int col = 0; col < area.Width(); ++col, ++cell) {
      platform::AppendUtf8(text, platform::Cp437ToUnicode(screen.image[cell * 2]));
    }
    text += '\n';
  }
  return text;
}

}  // namespace screens
