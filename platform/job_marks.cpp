/*
 * Writes a job's marks as length-prefixed records, reads them back one at a time, and builds PDF
 * file names from the same texts. EncodeJobRecords and TakeJobRecord share the kind letters W, T
 * and D, so a change on one side needs the same change on the other. PdfFileName passes titles and
 * document names through FileNameWord, which reduces code page 437 text to ASCII letters, digits
 * and dashes.
 */
#include "platform/job_marks.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kMaxRecord = 240;
constexpr size_t kMaxWord = 60;

void AppendRecord(std::string& out, char kind, std::string_view text) {
  text = text.substr(0, kMaxRecord);
  // The length counts the kind byte too: the text "AB" gives 3. With the text cut to 240 bytes it
  // is at most 241, so the high byte is 0.
  const size_t length = text.size() + 1;
  out.append(kJobRecordStart);
  out.push_back(static_cast<char>(length & 0xFF));
  out.push_back(static_cast<char>(length >> 8));
  out.push_back(kind);
  out.append(text);
}

// The plain letter of a code page 437 character: "É" gives "E"; 0 for none.
char PlainLetter(uint8_t byte) {
  if (byte < 128) return std::isalnum(byte) ? static_cast<char>(byte) : 0;
  static constexpr std::string_view kLetters =
      "CueaaaaceeeiiiAAEaAooouuyOU.....aiounNao";  // 128-167
  // Dots in the table mark characters without a plain letter; the isalpha test turns them into 0.
  if (byte < 128 + kLetters.size()) {
    char letter = kLetters[byte - 128];
    return std::isalpha(static_cast<unsigned char>(letter)) ? letter : 0;
  }
  return byte == 225 ? 's' : 0;
}

bool IsDateWord(std::string_view word) {
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  }
  return true;
}

}  // namespace

std::string EncodeJobRecords(const JobMarks& marks) {
  std::string out;
  if (marks.title.empty() && marks.documents.empty()) return out;
  if (!marks.began.empty()) AppendRecord(out, 'W', marks.began);
  if (!marks.title.empty()) AppendRecord(out, 'T', marks.title);
  for (const JobDocument& document : marks.documents) {
    AppendRecord(out, 'D', std::to_string(document.offset) + " " + document.name);
  }
  return out;
}

bool TakeJobRecord(std::string_view record, JobMarks& marks) {
  if (record.empty()) return false;
  const char kind = record[0];
  record.remove_prefix(1);
  switch (kind) {
    case 'W':
      marks.began = std::string(record);
      return true;
    case 'T':
      marks.title = std::string(record);
      return true;
    case 'D': {
      uint64_t offset = 0;
      auto [end, error] = std::from_chars(record.data(), record.data() + record.size(), offset);
      // A space must follow the number; testing for the end first keeps *end inside the record.
      // "12 a b" gives offset 12 and the name "a b".
      if (error != std::errc{} || end == record.data() + record.size() || *end != ' ') return false;
      std::string name(end + 1, record.data() + record.size());
      // Documents come in the order of the job; one out of order is not taken.
      if (!marks.documents.empty() && offset < marks.documents.back().offset) return false;
      marks.documents.push_back(JobDocument{offset, std::move(name)});
      return true;
    }
    default:
      return false;
  }
}

std::string JobTime(const DateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", when.year % 10000, when.month % 100, when.day % 100,
                when.hour % 100, when.minute % 100, when.second % 100);
  return text;
}

std::string FileNameWord(std::string_view text, bool lower) {
  std::string word;
  bool gap = false;
  for (char c : text) {
    char letter = PlainLetter(static_cast<uint8_t>(c));
    if (letter == 0) {
      // A gap counts only after a first letter, and its dash waits for the next letter, so no dash
      // leads.
      gap = !word.empty();
      continue;
    }
    if (gap) word.push_back('-');
    gap = false;
    // The dash may already be the 61st character here; the trim after the loop takes it off again.
    if (word.size() >= kMaxWord) break;
    word.push_back(lower ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) : letter);
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  return word;
}

std::string TitleWord(std::string_view title) {
  std::string kept;
  size_t i = 0;
  while (i < title.size()) {
    size_t end = title.find(' ', i);
    if (end == std::string_view::npos) end = title.size();
    std::string_view word = title.substr(i, end - i);
    // Only a whole word between spaces counts as a date: "2027-01-04," with its comma stays.
    if (!IsDateWord(word)) kept.append(word).push_back(' ');
    i = end + 1;
  }
  return FileNameWord(kept, true);
}

std::string PdfFileName(std::string_view began, std::string_view title, std::string_view document, int attempt) {
  std::string name;
  const std::string documentWord = FileNameWord(document, false);
  if (!documentWord.empty()) {
    name = std::string(began.substr(0, 8)) + "-" + documentWord;
  } else {
    const std::string titleWord = TitleWord(title);
    name = std::string(began) + "-" + (titleWord.empty() ? std::to_string(attempt) : titleWord);
    // The attempt number already stands in the title's place, so returning here keeps it from
    // being added twice.
    if (titleWord.empty()) return name + ".pdf";
  }
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".pdf";
}


}  // namespace platform
