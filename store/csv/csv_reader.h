// Comma-separated text read one row at a time from a source that gives it in pieces, so that a
// file of any length is read in the memory of one piece and its longest row (csv.h gives the form).
// A UTF-8 byte order mark at the start of the text is passed over.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// Where the text comes from: a file of the host, or text already in memory.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Reads the next bytes into `into`: got 0 at the end of the text. False when the text cannot be
  // read (the row reader then stops with readFailed()).
  virtual bool Read(std::span<char> into, size_t& got) = 0;
};

// Text held in memory, which must outlive the source.
class TextInMemory : public TextSource {
 public:
  explicit TextInMemory(std::string_view text) : text_(text) {}
  bool Read(std::span<char> into, size_t& got) override;

 private:
  std::string_view text_;
};

// A source that holds its text itself.
std::unique_ptr<TextSource> HeldText(std::string text);

class CsvReader {
 public:
  // The longest row read (a row longer than that is a fault of the file).
  static constexpr size_t kLongestRow = size_t{1} << 20;

  explicit CsvReader(TextSource& source, size_t pieceBytes = size_t{1} << 20);
  // Rows of text held in memory, read where they lie, the first on that line; no byte order mark
  // is looked for (the text is a part of a file).
  CsvReader(std::string_view text, int firstLine);

  // Reads the next row: true with its fields and the line it starts on; false at the end of the
  // text, on a fault of its form (error(), errorLine()) or when the source failed (readFailed()).
  // The fields stay valid until the next call. An empty last line is no row.
  bool Next();
  const std::vector<std::string_view>& fields() const { return fields_; }
  int line() const { return rowLine_; }

  const std::string& error() const { return error_; }
  int errorLine() const { return errorLine_; }
  bool readFailed() const { return readFailed_; }

 private:
  enum class Parsed { kRow, kNeedMore, kFault };
  Parsed ParseRow();
  // Moves what is not yet read to the front and reads more; false at the end of the text.
  bool ReadMore();
  Parsed Fault(int line, const char* what);

  TextSource* source_ = nullptr;
  std::vector<char> buffer_;
  const char* base_ = nullptr;  // the bytes held: the buffer's, or the text's
  size_t begin_ = 0;  // the first byte not yet read into a row
  size_t end_ = 0;    // the end of the bytes held
  bool ended_ = false;  // the source has given its last byte
  bool started_ = false;
  int line_ = 1;
  int rowLine_ = 0;
  std::vector<std::string_view> fields_;
  // Quoted fields with doubled quotes, written here without them.
  std::string unquoted_;
  std::string error_;
  int errorLine_ = 0;
  bool readFailed_ = false;
};

}  // namespace store
