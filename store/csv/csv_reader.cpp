/*
 * Reads CSV one row at a time, either from a source through a growing buffer or straight from text
 * in memory. Next has ParseRow take a row from the bytes between begin_ and end_; if the row is
 * not all there, ReadMore fetches more and the row is parsed again from its start. Fields point
 * into the text or into unquoted_, so they hold only until the next call of Next. A fault or a
 * failed read ends the reading for good.
 */
#include "store/csv/csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace store {
namespace {

// The bytes at which an unquoted field stops.
constexpr std::array<bool, 256> StopBytes() {
  std::array<bool, 256> stops{};
  stops[static_cast<unsigned char>(',')] = true;
  stops[static_cast<unsigned char>('"')] = true;
  stops[static_cast<unsigned char>('\r')] = true;
  stops[static_cast<unsigned char>('\n')] = true;
  return stops;
}
// Indexed by unsigned char, as a plain char above 127 could be negative.
constexpr std::array<bool, 256> kStops = StopBytes();

}  // namespace

bool TextInMemory::Read(std::span<char> into, size_t& got) {
  // Once the text is used up this gives 0 bytes and still returns true, which ReadMore takes as
  // the end.
  got = std::min(into.size(), text_.size());
  std::memcpy(into.data(), text_.data(), got);
  text_.remove_prefix(got);
  return true;
}

namespace {

class HeldTextSource : public TextSource {
 public:
  explicit HeldTextSource(std::string text) : text_(std::move(text)), reader_(text_) {}
  bool Read(std::span<char> into, size_t& got) override { return reader_.Read(into, got); }

 private:
  // Must stay declared before reader_, which is built from it and reads out of it.
  std::string text_;
  TextInMemory reader_;
};

}  // namespace

std::unique_ptr<TextSource> HeldText(std::string text) { return std::make_unique<HeldTextSource>(std::move(text)); }

CsvReader::CsvReader(TextSource& source, size_t pieceBytes)
    : source_(&source), buffer_(std::max<size_t>(pieceBytes, 64)), base_(buffer_.data()) {}

// With ended_ and started_ set, Next never calls ReadMore, and a byte order mark is not skipped.
CsvReader::CsvReader(std::string_view text, int firstLine)
    : base_(text.data()), end_(text.size()), ended_(true), started_(true), line_(firstLine) {}

CsvReader::Parsed CsvReader::Fault(int line, const char* what) {
  errorLine_ = line;
  error_ = what;
  return Parsed::kFault;
}

bool CsvReader::ReadMore() {
  if (ended_ || readFailed_ || source_ == nullptr) return false;
  if (begin_ > 0) {
    // Moves the unread bytes to the front to make room; fields of the row before no longer hold
    // after this.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    // One row fills the piece: room for a longer one, up to the longest row read.
    if (buffer_.size() > kLongestRow) return false;
    buffer_.resize(buffer_.size() * 2);
    // resize may have moved the buffer.
    base_ = buffer_.data();
  }
  size_t got = 0;
  if (!source_->Read(std::span<char>(buffer_.data() + end_, buffer_.size() - end_), got)) {
    readFailed_ = true;
    return false;
  }
  if (got == 0) ended_ = true;
  end_ += got;
  // The byte order mark can be judged only with three bytes at hand; Next keeps reading until then
  // or until the end.
  if (!started_ && end_ - begin_ >= 3) {
    started_ = true;
    if (std::memcmp(buffer_.data() + begin_, "\xEF\xBB\xBF", 3) == 0) begin_ += 3;
  } else if (!started_ && ended_) {
    started_ = true;
  }
  return true;
}

CsvReader::Parsed CsvReader::ParseRow() {
  const char* const text = base_;
  const size_t size = end_;
  size_t i = begin_;
  int line = line_;
  fields_.clear();
  unquoted_.clear();
  // The fields unquoted here are never more than the row's bytes, so no field moves once written.
  if (unquoted_.capacity() < end_ - begin_) unquoted_.reserve(end_ - begin_);
  auto needMore = [&] { return ended_ ? false : true; };
  while (true) {
    if (i < size && text[i] == '"') {
      // A quoted field: up to the closing quote; "" stands for one quote.
      const int startLine = line;
      size_t start = ++i;
      bool own = false;
      size_t ownStart = unquoted_.size();
      while (true) {
        const void* quote = std::memchr(text + i, '"', size - i);
        size_t at = quote == nullptr ? size : static_cast<size_t>(static_cast<const char*>(quote) - text);
        for (const char* c = text + i; c < text + at; ++c) line += *c == '\n';
        if (at >= size) {
          // Leaves begin_ and line_ as they were, so the next try starts at the same row with the
          // same line number.
          if (needMore()) return Parsed::kNeedMore;
          return Fault(startLine, "a quoted field has no closing quote");
        }
        // A quote in the last byte held may be the first half of a doubled one.
        if (at + 1 >= size && needMore()) return Parsed::kNeedMore;
        if (at + 1 < size && text[at + 1] == '"') {
          // Takes the text so far with one of the two quotes: "a""b" first adds a and a quote,
          // then b.
          unquoted_.append(text + (own ? i : start), text + at + 1);
          own = true;
          i = at + 2;
          continue;
        }
        if (own) {
          unquoted_.append(text + i, text + at);
          fields_.emplace_back(unquoted_.data() + ownStart, unquoted_.size() - ownStart);
        } else {
          fields_.emplace_back(text + start, at - start);
        }
        i = at + 1;
        break;
      }
      if (i < size && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
        return Fault(line, "a quoted field is followed by more text");
      }
    } else {
      size_t start = i;
      while (i < size && !kStops[static_cast<unsigned char>(text[i])]) ++i;
      if (i < size && text[i] == '"') return Fault(line, "a double quote inside a field that does not start with one");
      fields_.emplace_back(text + start, i - start);
    }
    if (i >= size) {
      if (needMore()) return Parsed::kNeedMore;
      break;
    }
    // After a comma another field always follows, so a text ending in "a," has an empty second
    // field.
    if (text[i] == ',') {
      ++i;
      continue;
    }
    if (text[i] == '\r') {
      // The LF of a CR LF pair may not have been read yet; taken alone, it would start an extra
      // row.
      if (i + 1 >= size && needMore()) return Parsed::kNeedMore;
      ++i;
    }
    if (i < size && text[i] == '\n') ++i;
    ++line;
    break;
  }
  rowLine_ = line_;
  line_ = line;
  begin_ = i;
  return Parsed::kRow;
}

bool CsvReader::Next() {
  if (!error_.empty() || readFailed_) return false;
  while (true) {
    if (!started_ || (begin_ >= end_ && !ended_)) {
      if (!ReadMore() && readFailed_) return false;
      continue;
    }
    if (begin_ >= end_) return false;  // the end of the text
    Parsed parsed = ParseRow();
    if (parsed == Parsed::kRow) return true;
    if (parsed == Parsed::kFault) return false;
    if (!ReadMore()) {
      if (readFailed_) return false;
      // Neither ended nor failed means that ReadMore refused to grow the buffer. Fault never
      // returns kRow, so this is false.
      if (!ended_) return Fault(line_, "a row is longer than 1048576 bytes") == Parsed::kRow;
    }
  }
}

}  // namespace store
