#include "reports/functions/report_walk.h"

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
  if (steps_ > recordCount_) {
    ended_ = true;
    return false;
  }
  return true;
}

PrintJob::PrintJob() { common::HoldPrinterOutput(true); }

PrintJob::~PrintJob() {
  common::HoldPrinterOutput(false);
  common::EndPrintJob();
}

bool Abandoned() { return common::ResultKey == common::key::kF1 || common::ResultKey == common::key::kF10; }

void EndOfFileMessage() {
  common::ErrorBeep();
  common::StatusBox(" END OF FILE - NO MATCH FOUND ");
  common::WaitAnyKey();
}

}  // namespace reports
