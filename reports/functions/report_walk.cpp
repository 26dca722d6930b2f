/*
 * Steps through an index entry by entry for the reports, and ties the end of a print job to the
 * end of a scope. Start has to come before Next: it positions the index and clears the step count
 * and the ended flag. Both leave their result in store::FileStatus, which a later record read may
 * overwrite. The job classes end their job in the destructor, so a report that returns early still
 * hands on what it printed.
 */
#include "reports/functions/report_walk.h"

#include <cstdio>

#include "common/console.h"
#include "common/dialogue.h"
#include "common/key_codes.h"
#include "common/printer.h"
#include "common/program_state.h"
#include "reports/control/damaged_index.h"
#include "store/records/record_files.h"

namespace reports {

IndexWalk::IndexWalk(store::IndexFile& index, std::string_view fileName, int32_t recordCount)
    : index_(index), fileName_(fileName), recordCount_(recordCount) {}

void IndexWalk::Damaged() {
  ended_ = true;
  control::ShowDamagedIndex(fileName_);
}

void IndexWalk::Start(std::string_view key, int32_t& recordNumber) {
  ended_ = false;
  steps_ = 0;
  store::FileStatus = store::IndexFind(index_, key, recordNumber);
  // A key that is not in the index is no damage: reports start from blanks or a partial name and
  // walk on from there.
  if (store::FileStatus != store::kIndexOk && store::FileStatus != store::kKeyNotFound) Damaged();
}

bool IndexWalk::Next(std::string& key, int32_t& recordNumber) {
  if (ended_) return false;
  ++steps_;
  store::FileStatus = store::IndexNext(index_, key, recordNumber);
  if (store::FileStatus == store::kKeyNotFound) {
    ended_ = true;
    return false;
  }
  if (store::FileStatus != store::kIndexOk) {
    Damaged();
    return false;
  }
  // With 3 records, a fourth successful step ends the walk; key and recordNumber may already hold
  // that extra entry, so they count only after true.
  if (steps_ > recordCount_) {
    ended_ = true;
    return false;
  }
  return true;
}

PrintJob::PrintJob() { common::HoldPrinterOutput(true); }

PrintJob::PrintJob(std::string_view title, bool dated) {
  if (dated) {
    common::PrintJobTitleDated(title);
  } else {
    common::PrintJobTitle(title);
  }
  common::HoldPrinterOutput(true);
}

ReportJob::ReportJob(std::string_view title) { common::PrintJobTitle(title); }

ReportJob::~ReportJob() { common::EndPrintJob(); }

std::string LedgerJobTitle(char listKey) {
  switch (listKey) {
    case '2':
      return "Ledger: one employee's invoices";
    case '3':
      return "Ledger: one customer's invoices";
    case '4':
      return "Ledger: accounts receivable";
    case '5':
      return "Ledger: paid invoices";
    default:
      return "Ledger: all invoices";
  }
}

std::string StatementDocumentName() {
  const bool onFile = store::CustomerBuffer.CustNumber != 0;
  const int32_t number = onFile ? store::CustomerBuffer.CustNumber : store::InvoiceBuffer.InvCustNumber;
  const std::string& name = onFile ? store::CustomerBuffer.CustLastName : store::InvoiceBuffer.InvCustName;
  char digits[16];
  // 107 becomes 00107; a number of more than five digits is written whole.
  std::snprintf(digits, sizeof digits, "%05d", static_cast<int>(number));
  return "statement-" + std::string(digits) + "-" + common::RightTrim(name);
}

void PrintJob::End() {
  // The destructor calls End again after an early call; the flag keeps that second call from
  // ending a job begun since.
  if (ended_) return;
  ended_ = true;
  common::HoldPrinterOutput(false);
  common::EndPrintJob();
}

PrintJob::~PrintJob() { End(); }

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

void EndOfFileMessage() {
  common::EndPrintJob();  // what the report printed goes to the printer before the message waits
  common::ErrorBeep();
  common::StatusBox(" END OF FILE - NO MATCH FOUND ");
  common::WaitAnyKey();
}

}  // namespace reports
