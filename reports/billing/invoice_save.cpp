#include "reports/billing/invoice_save.h"

#include <string>

#include "common/console.h"
#include "common/dialogue.h"
#include "reports/billing/invoice_texts.h"
#include "reports/control/read_write_error.h"
#include "reports/control/report_state.h"
#include "store/billing/data_change.h"
#include "store/billing/invoice_plan.h"
#include "store/records/record_files.h"

namespace billing {
namespace {

// The message of a refused invoice; nothing has been written.
bool Refuse(const std::string& text) {
  common::WarningBeep();
  common::AskBox(text, 10, 0);
  store::InvoiceBuffer = store::BlankInvoiceRecord();
  return false;
}

}  // namespace

bool SaveInvoice() {
  common::StatusBox("SAVING RECORD");

  const store::InvoiceRecordChoice choice = store::ChooseInvoiceRecord();
  store::InvoiceRecNo = choice.record;

  std::string misfit;
  if (!FillInvoiceRecord(store::InvoiceFields, store::InvoiceBuffer, misfit)) {
    return Refuse(misfit + " DOES NOT FIT - Record NOT SAVED!!!");
  }
  if (store::InvoiceRecNo > store::InvoiceRecordCount() && common::DiskFree("") < kSaveSpaceNeeded) {
    return Refuse("NOT ENOUGH FREE DISK SPACE - Record NOT SAVED!!!");
  }

  const store::InvoiceSavePlan plan = store::PlanInvoiceSave(store::InvoiceBuffer, choice);
  const store::ChangeResult result = store::ApplyDataChange(plan.change, "INVOICE", plan.stages);
  if (result.journalFailed) return Refuse("THE SAVE JOURNAL CANNOT BE WRITTEN - Record NOT SAVED!!!");
  if (result.fileFull) return Refuse("THE INVOICE FILE IS FULL - Record NOT SAVED!!!");
  if (!result.ok()) {
    // A key that cannot be made (an invoice number that is taken) stops the program as a failed
    // write does; the journal tells the next start of the save that stopped there.
    if (!result.written && store::JournalStoppedChange(plan.change) != 0) {
      return Refuse("THE SAVE JOURNAL CANNOT BE WRITTEN - Record NOT SAVED!!!");
    }
    control::ShowReadWriteError(result.stage, result.status);
  }

  store::MakeInvoiceKeys();
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  if (plan.customer) {
    store::CustomerBuffer = *plan.customer;
    store::CustomerRecNo = plan.customerRecord;
  }
  store::FileStatus = 0;

  if (control::ReportMode == control::kNewInvoiceMode && store::InvoiceBuffer.InvNumber == control::NextInvoiceBase &&
      control::NextInvoiceBase < INT32_MAX) {
    ++control::NextInvoiceBase;
  }
  return true;
}

}  // namespace billing
