// The printer's reading of a job's bytes, as a table: each row a stream and the pages it prints,
// written as "line:text" for every line that holds characters, pages apart by " / ". A text starts
// in 10 cpi at the left margin; "{c}" condensed, "{d}" double width, "{D}" both, "{p}" back to
// 10 cpi; "@n" a character that does not start where the one before it ended, at carriage unit n.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/kvprint/capture_jobs.h"
#include "tools/kvprint/print_stream.h"

namespace kvprint {
namespace {

std::string ModeMark(const Cell& cell) {
  if (cell.condensed) return cell.doubleWidth ? "{D}" : "{c}";
  return cell.doubleWidth ? "{d}" : "{p}";
}

std::string Describe(const Page& page) {
  std::string text;
  for (size_t n = 0; n < page.lines.size(); ++n) {
    const std::vector<Cell>& line = page.lines[n];
    if (line.empty()) continue;
    if (!text.empty()) text += " ";
    text += std::to_string(n) + ":";
    std::string mode = "{p}";
    // The carriage unit at which a cell needs no "@n". The tab row puts column 8 at unit 1096, so
    // a 10 cpi character takes 1096 / 8 = 137 units; in "AB\rC" next is 274 after B, C stands at
    // 0, and the text gets "@0".
    int next = 0;
    for (const Cell& cell : line) {
      if (ModeMark(cell) != mode) text += mode = ModeMark(cell);
      if (cell.x != next) text += "@" + std::to_string(cell.x);
      text += static_cast<char>(cell.byte);
      next = cell.x + cell.Units();
    }
  }
  return text.empty() ? "blank" : text;
}

// A pieceSize of 0 feeds the whole stream in one call. For an empty stream in pieces Feed is not
// called at all, so its one blank page has to come from Finish.
std::string Printed(std::string_view bytes, size_t pieceSize = 0) {
  std::string pages;
  PrintStream stream([&](const Page& page) { pages += (pages.empty() ? "" : " / ") + Describe(page); });
  if (pieceSize == 0) {
    stream.Feed(bytes);
  } else {
    for (size_t at = 0; at < bytes.size(); at += pieceSize) stream.Feed(bytes.substr(at, pieceSize));
  }
  stream.Finish();
  return pages;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

struct Case {
  const char* what;
  // A std::string, because some streams hold NUL: those rows give the length, as a plain literal
  // would end at its first NUL. Literals are cut after "\x0F" where B or C follows, since a hex
  // escape takes in the hex digits behind it.
  std::string bytes;
  std::string pages;
};

TEST(PrintStream, PagesLinesAndModesAsThePrinterPrintedThem) {
  const Case kCases[] = {
      {"lines of CR LF", "AB\r\nCD\r\n", "0:AB 1:CD"},
      {"a bare line feed returns the carriage too", "AB\nC", "0:AB 1:C"},
      {"an empty job is one blank page", "", "blank"},
      {"bytes the printer does not print", std::string("\0\x07\x7F\x11\x1B", 5), "blank"},
      {"a form feed alone asks for a blank page", "\f", "blank"},
      {"two form feeds, two blank pages", "\f\f", "blank / blank"},
      {"a page ends at its form feed", "A\f", "0:A"},
      {"the next page begins after it", "A\r\n\fB", "0:A / 0:B"},
      {"line feeds after the last form feed print no page", "A\x12\f\r\n\r\n", "0:A"},
      {"line feeds alone are one blank page", "\r\n\r\n", "blank"},
      {"condensed from code 15 to code 18, mid-line", "A\x0F" "BC\x12" "D", "0:A{c}BC{p}D"},
      {"condensed stays on over lines", "\x0F" "A\r\nB\x12\r\nC", "0:{c}A 1:{c}B 2:C"},
      {"Esc P is 10 cpi and leaves condensed as it is", "\x1BP" "A\x0F\x1BP" "B", "0:A{c}B"},
      {"Esc @ is the printer's defaults", "\x0F\x0E" "A\x1B@" "B", "0:{D}A{p}B"},
      {"double width from code 14 to the line's end", "A\x0E" "BC\r\nD", "0:A{d}BC 1:D"},
      {"Esc 14 is double width too, DC4 ends it", "\x1B\x0E" "AB\x14" "C", "0:{d}AB{p}C"},
      {"carriage return prints over the line", "AB\rC", "0:AB@0C"},
      {"backspace steps back one character", "A\b_", "0:A@0_"},
      {"tab to every 8th column", "A\tB", "0:A@1096B"},
      {"an Esc sequence with a parameter prints nothing", "\x1BW\x01" "A\x1B-1B", "0:AB"},
      {"Esc C 0 n, the form in inches", std::string("\x1B" "C\0\x0B" "A", 5), "0:A"},
      {"tab stops up to a NUL", std::string("\x1B" "D\x08\x10\0" "A", 6), "0:A"},
      {"a bit image skips its columns", std::string("\x1B" "K\x03\0xyzA", 8), "0:A"},
      {"Esc * with 3 bytes a column", std::string("\x1B*\x27\x02\0" "abcdefA", 12), "0:A"},
      {"an unknown Esc skips the byte after it", "\x1Bq" "AB", "0:AB"},
      {"a stray Esc at the job's end", "A\x1B", "0:A"},
      {"code page 437 bytes print", "\xC9\xCD\xBB\xB0\x82", "0:\xC9\xCD\xBB\xB0\x82"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Printed(c.bytes), c.pages) << c.what;
    // One byte a call cuts every longer sequence apart, so the stream has to carry a half-read Esc
    // sequence and the columns still to skip from one Feed to the next.
    EXPECT_EQ(Printed(c.bytes, 1), c.pages) << c.what << ", fed byte by byte";
  }
}

TEST(PrintStream, SixtySixLinesFillAFormAndLongLinesGoOnBelow) {
  std::string fullForm;
  for (int n = 0; n < 66; ++n) fullForm += std::to_string(n) + ":x ";
  fullForm.pop_back();
  EXPECT_EQ(Printed(Repeat("x\r\n", 66) + "Y"), fullForm + " / 0:Y");
  EXPECT_EQ(Printed(Repeat("x\r\n", 66)), fullForm) << "no page after the last full form";
  EXPECT_EQ(Printed(Repeat("x\r\n", 65) + "\f"), fullForm.substr(0, fullForm.size() - 5));

  // 80 characters at 10 cpi, 137 condensed, 40 double width: the next one starts the next line.
  EXPECT_EQ(Printed(std::string(81, 'a')), "0:" + std::string(80, 'a') + " 1:a");
  EXPECT_EQ(Printed("\x0F" + std::string(138, 'c')), "0:{c}" + std::string(137, 'c') + " 1:{c}c");
  EXPECT_EQ(Printed("\x0F" + std::string(132, 'c')), "0:{c}" + std::string(132, 'c')) << "the ledgers' width";
  EXPECT_EQ(Printed("\x0E" + std::string(41, 'd')), "0:{d}" + std::string(40, 'd') + " 1:d")
      << "double width ends with the line the printer fed";
  // A line that wraps on the form's last line starts the next page.
  EXPECT_EQ(Printed(Repeat("\r\n", 65) + std::string(82, 'z')),
            "65:" + std::string(80, 'z') + " / 0:zz");
}

TEST(PrintStream, OverprintingOneLineForeverKeepsAPageBounded) {
  size_t cells = 0;
  PrintStream stream([&](const Page& page) { cells = page.lines[0].size(); });
  for (int i = 0; i < 100000; ++i) stream.Feed("ABCDEFGH\r");
  stream.Finish();
  EXPECT_EQ(cells, kMaxCellsPerLine);
}

TEST(CaptureJobs, JobsEndAtTheirMarksInAnyPieces) {
  struct Split {
    const char* what;
    std::string capture;
    std::vector<std::string> jobs;
  };
  const Split kSplits[] = {
      {"two jobs with their marks", "one\f\x1B@two\r\n\x1B@", {"one\f", "two\r\n"}},
      {"a capture made before the marks", "old\fjob\f", {"old\fjob\f"}},
      {"the bytes after the last mark", "one\x1B@two", {"one", "two"}},
      {"marks in a row hold no job", "\x1B@\x1B@one\x1B@\x1B@", {"one"}},
      {"an Esc that is not a mark stays in the job", "a\x1BPb\x1B", {"a\x1BPb\x1B"}},
      {"an empty capture", "", {}},
  };
  for (const Split& s : kSplits) {
    // The first size takes the whole capture at once, 1 parts each Esc from its @, and 2 does so
    // only where a mark falls across a boundary: "one\x1B@two" arrives as "on", "e\x1B", "@t",
    // "wo".
    for (size_t piece : {s.capture.size() + 1, size_t{1}, size_t{2}}) {
      std::vector<std::string> jobs;
      std::string current;
      CaptureJobs split([&](std::string_view bytes) { current += bytes; },
                        [&](const JobMarks&) {
                          jobs.push_back(current);
                          current.clear();
                        });
      for (size_t at = 0; at < s.capture.size(); at += piece) split.Feed(std::string_view(s.capture).substr(at, piece));
      // Ends a job that no mark closed. An Esc as the last byte must come out here at the latest,
      // since until then it could have begun a mark.
      split.Finish();
      EXPECT_EQ(jobs, s.jobs) << s.what << ", in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace kvprint
