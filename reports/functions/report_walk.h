// What every printed report that walks an index shares: the walk itself, the keys the user can
// stop it with, and the end-of-file message.
//
// A walk is positioned with IndexFind and then stepped with IndexNext, as in record_files.h. It
// ends at the end of the index (status 1). Any other status means that the index file is damaged:
// the user is told so in the damaged-index box, and the walk ends there as at the end of the
// index, so that the report still finishes (its totals, its footer, its form feed). A walk also
// ends when it has taken more steps than the record file has records, which no sound index can
// give: an index that loops never makes an endless printout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/dialogue.h"
#include "store/index/btree_index.h"

namespace reports {

class IndexWalk {
 public:
  // A walk of index (its file name for the damaged-index box) over a record file of recordCount
  // records.
  IndexWalk(store::IndexFile& index, std::string_view fileName, int32_t recordCount);

  // Positions the walk before key (store::FileStatus is the find's status). A damaged index shows
  // the box, and the walk has ended.
  void Start(std::string_view key, int32_t& recordNumber);
  // The next entry: true with key and recordNumber set; false when the walk has ended.
  bool Next(std::string& key, int32_t& recordNumber);
  // The index steps taken so far, the last one included.
  int32_t Steps() const { return steps_; }
  // Every record of the file has been stepped over (the reports' guard against an index that does
  // not end).
  bool AllRecordsStepped() const { return steps_ >= recordCount_; }

 private:
  void Damaged();

  store::IndexFile& index_;
  std::string fileName_;
  int32_t recordCount_ = 0;
  int32_t steps_ = 0;
  bool ended_ = false;
};

// Between the steps of a report: a waiting F1 or F10 stops it (common/dialogue.h).
using common::StopKeyWaiting;

// One printed report is one print job: what it printed is handed on to the printer as a whole
// when the report ends, however it ends (finished, abandoned at the printer check, stopped by a key).
// While it runs, the printer output is held in memory and sent in large pieces (common/printer.h).
//
// A report that names its job gives its title ("Ledger: all invoices"; dated: "Statements
// 2027-01-04"), for the spooler's job and the PDF's file name.
class PrintJob {
 public:
  PrintJob();
  explicit PrintJob(std::string_view title, bool dated = false);
  // The report has printed all it prints: its job is handed on now, before whatever the report
  // still shows or sounds.
  void End();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;
  ~PrintJob();

 private:
  bool ended_ = false;
};

// A report that names its job before anything of it is printed and asks the user between its
// printouts (the labels run: test labels, the question, the labels): its job is one, and ends when
// the report ends.
class ReportJob {
 public:
  explicit ReportJob(std::string_view title);
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;
  ~ReportJob();
};

// The job title of the ledger of list key '1' to '5': "Ledger: all invoices", ...
std::string LedgerJobTitle(char listKey);
// The document of the statement about to be printed, for its own PDF file:
// "statement-00107-CLEARWATER", from the customer in the buffer (or, for a customer not on file,
// the invoice's number and name).
std::string StatementDocumentName();

// True when common::ResultKey says that the user gave up (kF1 or kF10).
bool Abandoned();

// " END OF FILE - NO MATCH FOUND " in the status box with the error beep; returns after a key.
// The print job of the report that ends so is handed on first.
void EndOfFileMessage();

}  // namespace reports
