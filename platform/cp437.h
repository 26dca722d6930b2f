// Code page 437, the PC's character set. Every text in the programs and their files is code page 437
// bytes; only the terminal and the test screen texts see Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The glyph that the PC's screen shows for a byte (codes 0-31 and 127 are glyphs too).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte for a typed printable character; nothing when code page 437 has no such character.
std::optional<uint8_t> UnicodeToCp437(char32_t code);
// The byte whose screen glyph this is (codes 1-31 and 127 included; the blank is 32); nothing when
// the screen shows no such glyph.
std::optional<uint8_t> GlyphToCp437(char32_t glyph);

void AppendUtf8(std::string& out, char32_t code);
// Screen bytes as UTF-8 text (each byte by its glyph).
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text as code page 437 bytes ("?" for what the code page lacks); used by tests to write
// the programs' texts readably ("╔═╗").
std::string Utf8ToCp437(std::string_view text);

}  // namespace platform
