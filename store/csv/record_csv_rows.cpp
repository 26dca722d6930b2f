#include "store/csv/record_csv_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace store {
namespace {

// The text is read a chunk at a time; the threads read the rows of a chunk in parts of about
// kPartBytes, each from a row's start to a row's end, while this thread reads the next chunk.
constexpr size_t kChunkBytes = size_t{1} << 20;
constexpr size_t kPartBytes = size_t{64} << 10;
constexpr unsigned kMostThreads = 4;

// The bytes at which the search for a row's end outside quotes stops.
constexpr std::array<bool, 256> RowBytes() {
  std::array<bool, 256> stops{};
  stops[static_cast<unsigned char>('"')] = true;
  stops[static_cast<unsigned char>('\r')] = true;
  stops[static_cast<unsigned char>('\n')] = true;
  return stops;
}
constexpr std::array<bool, 256> kRowBytes = RowBytes();

// A part of a chunk: whole rows, the first on line; and what reading them gave.
struct Part {
  size_t start = 0, end = 0;
  int line = 0;
  std::vector<uint8_t> records;
  std::vector<int> lines;
  std::vector<uint8_t> sound;
  std::vector<CsvProblem> faults;  // of the rows, a fault of the form among them
  bool formFault = false;          // the text's form is wrong in this part: nothing after it counts
};

// A chunk of the text and its parts.
struct Chunk {
  std::vector<char> text;
  size_t size = 0;
  std::vector<Part> parts;
  size_t used = 0;  // parts in use
};

// Threads that run one piece of work for each of a round's batches, and the caller's wait for them.
class Workers {
 public:
  Workers(unsigned threads, std::function<void(size_t)> work) : work_(std::move(work)) {
    for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { Serve(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // work(0) to work(count - 1), on the threads (or here, when there are none).
  void Start(size_t count) {
    if (threads_.empty()) {
      for (size_t i = 0; i < count; ++i) work_(i);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      next_ = 0;
      count_ = count;
      done_ = 0;
    }
    wake_.notify_all();
  }
  // Waits for the round started last; what a piece of work threw is thrown here.
  void Wait() {
    if (threads_.empty()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_ == count_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || next_ < count_; });
      if (stop_) return;
      size_t i = next_++;
      lock.unlock();
      std::exception_ptr failure;
      try {
        work_(i);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      if (failure && !failure_) failure_ = failure;
      if (++done_ == count_) finished_.notify_all();
    }
  }

  std::function<void(size_t)> work_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  size_t next_ = 0, count_ = 0, done_ = 0;
  bool stop_ = false;
  std::exception_ptr failure_;
};

}  // namespace

struct RecordCsvRows::State {
  State(CsvRecords kind, std::string fileName, TextSource& from, CsvProblems& found, unsigned threads)
      : columns(kind, std::move(fileName)),
        source(from),
        problems(found),
        recordLength(kind == CsvRecords::kCustomers ? static_cast<size_t>(kCustomerRecordSize)
                                                    : static_cast<size_t>(kInvoiceRecordSize)),
        workers(threads, [this](size_t i) { Read(i); }) {}

  // Reads more of the text into the chunk after what it holds; false at the end of the text.
  bool ReadInto(Chunk& chunk) {
    if (ended || readFailed) return false;
    if (chunk.text.size() - chunk.size < kChunkBytes / 2) chunk.text.resize(chunk.size + kChunkBytes);
    size_t got = 0;
    if (!source.Read(std::span<char>(chunk.text.data() + chunk.size, chunk.text.size() - chunk.size), got)) {
      readFailed = true;
      return false;
    }
    if (got == 0) ended = true;
    chunk.size += got;
    return got > 0;
  }

  // The end of the row that begins at `at` (after its line end), or npos when the chunk holds none;
  // lines: the line ends passed on the way (in quoted fields too, as the rows' lines count them).
  size_t RowEnd(const Chunk& chunk, size_t at, int& lines) const {
    const char* text = chunk.text.data();
    const size_t size = chunk.size;
    bool quoted = false;
    while (at < size) {
      if (quoted) {
        const void* quote = std::memchr(text + at, '"', size - at);
        size_t next = quote == nullptr ? size : static_cast<size_t>(static_cast<const char*>(quote) - text);
        lines += static_cast<int>(std::count(text + at, text + next, '\n'));
        if (quote == nullptr) return std::string_view::npos;
        at = next + 1;
        quoted = false;  // "" opens again at once
        continue;
      }
      while (at < size && !kRowBytes[static_cast<unsigned char>(text[at])]) ++at;
      if (at >= size) return std::string_view::npos;
      char c = text[at++];
      if (c == '"') {
        quoted = true;
        continue;
      }
      if (c == '\r') {
        if (at >= size && !ended) return std::string_view::npos;  // a line feed may follow
        if (at < size && text[at] == '\n') ++at;
      }
      ++lines;
      return at;
    }
    return std::string_view::npos;
  }

  // Puts the chunk's whole rows from `from` into parts; what is left after the last row end is the
  // next chunk's beginning. At the end of the text that rest is a last part (a last row without a
  // line end, or one whose quote never closes). False when a row is longer than the longest row
  // read, which is then a fault of the file.
  bool Divide(Chunk& chunk, size_t from, size_t& rest) {
    chunk.used = 0;
    size_t start = from;
    int startLine = line;
    size_t at = from;
    while (true) {
      int lines = 0;
      size_t end = RowEnd(chunk, at, lines);
      if (end == std::string_view::npos) break;
      line += lines;
      at = end;
      if (at - start >= kPartBytes) {
        AddPart(chunk, start, at, startLine);
        start = at;
        startLine = line;
      }
    }
    if (ended) {
      if (chunk.size > start) AddPart(chunk, start, chunk.size, startLine);
      rest = chunk.size;
      return true;
    }
    if (start < at) AddPart(chunk, start, at, startLine);
    rest = at;
    if (chunk.size - rest > CsvReader::kLongestRow) {
      // No row end within the longest row: the first fault of its form there, or its length.
      CsvReader row(std::string_view(chunk.text.data() + rest, CsvReader::kLongestRow), line);
      while (row.Next()) {
      }
      if (!row.error().empty()) {
        problems.Add({columns.fileName(), row.errorLine(), 0, "", row.error()});
      } else {
        problems.Add({columns.fileName(), line, 0, "", "a row is longer than 1048576 bytes"});
      }
      return false;
    }
    return true;
  }

  void AddPart(Chunk& chunk, size_t start, size_t end, int firstLine) {
    if (chunk.used == chunk.parts.size()) chunk.parts.emplace_back();
    Part& part = chunk.parts[chunk.used++];
    part.start = start;
    part.end = end;
    part.line = firstLine;
  }

  // On a thread of its own: the rows of part i of the chunk being read into their records.
  void Read(size_t i) const {
    Part& part = reading->parts[i];
    part.records.clear();
    part.lines.clear();
    part.sound.clear();
    part.faults.clear();
    part.formFault = false;
    CsvReader reader(std::string_view(reading->text.data() + part.start, part.end - part.start), part.line);
    CsvProblems skipped;
    while (reader.Next()) {
      if (columns.Skipped(reader.fields(), reader.line(), skipped)) continue;
      size_t at = part.records.size();
      part.records.resize(at + recordLength);
      bool sound = columns.ReadRow(reader.fields(), reader.line(), std::span<uint8_t>(part.records.data() + at, recordLength),
                                   part.faults);
      part.lines.push_back(reader.line());
      part.sound.push_back(sound ? 1 : 0);
    }
    for (CsvProblem& fault : skipped.Ordered()) part.faults.push_back(std::move(fault));
    if (!reader.error().empty()) {
      part.faults.push_back({columns.fileName(), reader.errorLine(), 0, "", reader.error()});
      part.formFault = true;
    }
  }

  // Hands on the parts of a chunk whose reading is done; false once take stops or the form of the
  // text is wrong.
  bool Take(Chunk& chunk, const std::function<bool(const RecordBatch&)>& take) {
    for (size_t i = 0; i < chunk.used; ++i) {
      Part& part = chunk.parts[i];
      for (CsvProblem& fault : part.faults) problems.Add(std::move(fault));
      if (part.formFault) {
        faulty = true;
        return false;
      }
      if (part.lines.empty()) continue;
      RecordBatch records{part.lines.size(), recordLength, part.records.data(), part.lines.data(), part.sound.data()};
      if (!take(records)) return false;
    }
    return true;
  }

  RecordCsvColumns columns;
  TextSource& source;
  CsvProblems& problems;
  size_t recordLength;
  Chunk chunks[2];
  Chunk* reading = nullptr;  // the chunk whose parts the threads read
  int line = 1;              // the line of the first row not yet in a part
  bool ended = false;
  bool readFailed = false;
  bool faulty = false;
  Workers workers;
};

RecordCsvRows::RecordCsvRows(CsvRecords kind, std::string fileName, TextSource& source, CsvProblems& problems,
                             unsigned threads)
    : state_(std::make_unique<State>(kind, std::move(fileName), source, problems, std::min(threads, kMostThreads))) {}

RecordCsvRows::~RecordCsvRows() = default;

unsigned RecordCsvRows::Threads() {
  unsigned cores = std::thread::hardware_concurrency();
  return cores <= 1 ? 0 : std::min(cores - 1, kMostThreads);
}

int RecordCsvRows::ColumnOf(const std::string& name) const { return state_->columns.ColumnOf(name); }

bool RecordCsvRows::readFailed() const { return state_->readFailed; }

bool RecordCsvRows::ForEachBatch(const std::function<bool(const RecordBatch&)>& take) {
  State& s = *state_;
  // The first row names the columns: read here, after a byte order mark.
  Chunk* next = &s.chunks[0];
  while (next->size < 3 && s.ReadInto(*next)) {
  }
  size_t at = next->size >= 3 && std::memcmp(next->text.data(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  int lines = 0;
  size_t headerEnd = at;
  while ((headerEnd = s.RowEnd(*next, at, lines)) == std::string_view::npos && !s.ended && !s.readFailed &&
         next->size - at <= CsvReader::kLongestRow) {
    lines = 0;
    s.ReadInto(*next);
  }
  if (s.readFailed) return false;
  if (headerEnd == std::string_view::npos) headerEnd = std::min(next->size, at + CsvReader::kLongestRow);
  CsvReader header(std::string_view(next->text.data() + at, headerEnd - at), 1);
  if (!s.columns.ReadHeader(header, s.problems)) return false;
  s.line = 1 + lines;
  at = headerEnd;

  // Then chunk after chunk: this thread reads and divides the next while the threads read the rows
  // of the last.
  Chunk* reading = nullptr;
  while (true) {
    size_t rest = 0;
    if (next->size == at && !s.ended) s.ReadInto(*next);
    if (s.readFailed) break;
    bool divided = s.Divide(*next, at, rest);
    if (reading != nullptr) {
      s.workers.Wait();
      if (!s.Take(*reading, take)) return false;
    }
    if (!divided) return false;
    reading = next;
    s.reading = reading;
    s.workers.Start(reading->used);
    if (s.ended && rest >= reading->size) break;
    // The next chunk begins with what is left of this one.
    next = next == &s.chunks[0] ? &s.chunks[1] : &s.chunks[0];
    next->size = 0;
    if (next->text.size() < reading->size - rest + kChunkBytes) next->text.resize(reading->size - rest + kChunkBytes);
    std::memcpy(next->text.data(), reading->text.data() + rest, reading->size - rest);
    next->size = reading->size - rest;
    at = 0;
    s.ReadInto(*next);
    if (s.readFailed) break;
  }
  if (reading != nullptr) {
    s.workers.Wait();
    if (!s.Take(*reading, take)) return false;
  }
  return !s.faulty && !s.readFailed;
}

}  // namespace store
