// What a print job says about itself besides its printer bytes: its title, when it began, and where
// each document of its own (one customer's statement, one invoice) begins within it; and the names
// of the PDF files made of it.
//
// A capture file (LPT1.PRN, or the file MIRO_LPT1 names) holds each job's bytes exactly as the
// programs sent them, followed by the job's mark. The mark is the printer's "initialise" Esc "@",
// preceded, when the job had a title or documents, by records that the printer's reading skips as
// one of its extended commands, each
//     Esc "(" "N" nL nH  and nL + 256 nH bytes of the record:
//   "W" YYYYMMDD-HHMMSS        when the job began, by the suite's clock
//   "T" title                  the job's title, in code page 437 ("Statements 2027-01-04")
//   "D" offset " " name        a document begins offset bytes (decimal) into the job
// The records come in that order, one "D" for each document, before the Esc "@". A reader takes
// any record it does not know as none, and a capture made before the records as jobs without them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace platform {

// The bytes that end each job appended to a capture file.
inline constexpr std::string_view kJobEndMark = "\x1B@";
// The start of a record of a job's mark (its length follows).
inline constexpr std::string_view kJobRecordStart = "\x1B(N";

struct JobDocument {
  uint64_t offset = 0;  // bytes into the job
  std::string name;     // "statement-00107-CLEARWATER"
};

struct JobMarks {
  std::string began;  // "20270104-094500"; empty when not known
  std::string title;  // code page 437
  std::vector<JobDocument> documents;
  bool Empty() const { return began.empty() && title.empty() && documents.empty(); }
};

// The records of a job's mark (without the final Esc "@"); none for a job without a title or
// documents, whose mark is Esc "@" alone.
std::string EncodeJobRecords(const JobMarks& marks);
// Takes one record's bytes (after its length) into marks; false for a record it does not know.
bool TakeJobRecord(std::string_view record, JobMarks& marks);

// "20270104-094500".
std::string JobTime(const DateTime& when);
// A name as a file name may hold it: letters and digits kept (as ASCII; accented letters of code
// page 437 lose their accents), every other run of characters one "-", none at either end, at most
// 60 characters. lower: in lower case.
std::string FileNameWord(std::string_view text, bool lower);
// The word of a job title for its PDF file: the title without the dates it holds (the file name
// begins with the date), in lower case: "Statements 2027-01-04" gives "statements".
std::string TitleWord(std::string_view title);
// A PDF file name: "20270104-094500-statements.pdf" for a job (its time and title word; a job
// without a title is numbered instead, "20270104-094500-1.pdf"), "20270104-statement-00107-CLEARWATER.pdf"
// for a document of a job (its day and name); try counts the names already taken, from 1: the
// second and later tries end in "-2", "-3", ...
std::string PdfFileName(std::string_view began, std::string_view title, std::string_view document, int attempt);

}  // namespace platform
