/*
 * Turns files into lists of lines and back. Reading gathers the whole file in blocks and then
 * splits it, so the caller's list is filled only after every block has arrived. Both ways of
 * writing join the lines into one text and hand its bytes on, differing in whether the file is
 * written directly or replaced. Results are 0 or an error code.
 */
#include "common/text_file.h"

#include <array>
#include <span>

#include "common/console.h"
#include "platform/platform.h"

namespace common {

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t end = text.find('\x1A');
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    const bool crLf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (crLf || c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has unspecified content, so it must be cleared before the next line is
      // gathered.
      line.clear();
      if (crLf) ++i;
      continue;
    }
    line += c;  // a CR of its own is part of the line
  }
  // Keeps a last line without a line end; "A\r\n" still gives one line, not two.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

int ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
  lines.clear();
  int handle = 0;
  int error = FileOpen(name, 0, 4, handle);
  if (error != 0) return error;
  std::string text;
  std::array<uint8_t, 4096> block{};
  while (true) {
    uint32_t done = 0;
    int readError = 0;
    BlockRead(handle, block, done, readError);
    // Appended before the error is looked at, because the last, short block carries data too.
    text.append(reinterpret_cast<const char*>(block.data()), done);
    if (readError == platform::kShortTransfer) break;
    if (readError != 0) {
      FileClose(handle);
      return readError;
    }
  }
  FileClose(handle);
  lines = SplitTextLines(text);
  return 0;
}

namespace {

std::string TextOf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The span only borrows the string's bytes. The callers' temporary text lives until the end of the
// full call expression, which is long enough.
std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

int WriteTextLines(std::string_view name, const std::vector<std::string>& lines) {
  return WriteFileBytes(name, BytesOf(TextOf(lines)));
}

int ReplaceTextLines(std::string_view name, const std::vector<std::string>& lines) {
  int error = ReplaceFileBytes(name, BytesOf(TextOf(lines)));
  if (error != 0) return error;
  // The new file's name lasts only once its directory is on disk.
  const char drive = name.size() > 1 && name[1] == ':' ? name[0] : 0;
  // "c:KV.CNF" gives 'C'; a name without a drive gives 0.
  return platform::Current().DirectoryFlush(drive >= 'a' && drive <= 'z' ? static_cast<char>(drive - 'a' + 'A') : drive);
}

}  // namespace common
