// What the kvprint tests share: running a program as a real process, and reading a PDF back with
// poppler's pdftotext as words at their places on the printer's form.
#pragma once

#include <string>
#include <vector>

#include "tools/kvprint/page_model.h"

namespace kvprint_test {

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not end by itself
  std::string out;
  std::string err;
};

// The kvprint of this build.
std::string KvprintPath();
// Runs argv (argv[0] is a path) with standard input from inputFile ("" for none) and the
// environment changed by env ("NAME=value"); waits for it.
Outcome RunCommand(const std::vector<std::string>& argv, const std::string& inputFile = "",
                   const std::vector<std::string>& env = {});
// kvprint with these arguments, on Letter paper unless env says otherwise (PAPERSIZE=...), so
// that the machine's own paper setting does not move the form.
Outcome RunKvprint(const std::vector<std::string>& args, const std::string& inputFile = "",
                   const std::vector<std::string>& env = {});

bool HavePdftotext();

struct Word {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // UTF-8
};

// Every word of a PDF as pdftotext finds it; empty when the PDF cannot be read.
std::vector<Word> PdfWords(const std::string& pdf);
int PdfPages(const std::string& pdf);
// The text of one printed line of the form (0-65) of a page: its words put in the columns of a
// pitch (points a character) from the form's left margin, blanks between, none at the end.
std::string LineText(const std::vector<Word>& words, int page, int line, double pitch,
                     const kvprint::PageModel& model = kvprint::PageModelFor(kvprint::Letter()));
// The line of the form a word stands on.
int LineOf(const Word& word, const kvprint::PageModel& model = kvprint::PageModelFor(kvprint::Letter()));

constexpr double kPicaPitch = 7.2;
constexpr double kCondensedPitch = 576.0 / 137.0;

}  // namespace kvprint_test
