#include "reports/billing/invoice_save.h"

#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/dialogue.h"
#include "reports/billing/invoice_texts.h"
#include "reports/control/read_write_error.h"
#include "reports/control/report_state.h"
#include "store/billing/save_journal.h"
#include "store/records/record_files.h"

namespace billing {
namespace {

constexpr int kErasedPrefixLength = 13;

// What the save will write, worked out before its first write so that the journal can hold it.
struct SavePlan {
  bool reuse = false;                             // an erased record is taken over
  std::string erasedNameKey;                      // its INVNAME.NDX key
  bool erasedNumberKeyIsOwn = false;              // its INVNUMB.NDX key points to the erased record itself
  std::optional<store::CustomerRecord> customer;  // the customer as the save re-writes it
  store::SaveJournal journal;
};

// The message of a refused invoice; nothing has been written.
bool Refuse(const std::string& text) {
  common::WarningBeep();
  common::AskBox(text, 10, 0);
  store::InvoiceBuffer = store::BlankInvoiceRecord();
  return false;
}

// A failed write or index update: the journal's entry is marked for the undo at the next start,
// and the read/write error screen ends the program.
[[noreturn]] void Fail(const char* stage) {
  const int status = store::FileStatus;
  store::SaveEntryFailed();
  control::ShowReadWriteError(stage, status);
}

bool KeyPresent(store::IndexFile& index, const std::string& key, int32_t& record) {
  return store::IndexFind(index, key, record) == store::kIndexOk;
}

// A key the save inserts: journalled when it is not there yet, so that the undo takes out only
// what the save put in.
void PlanInsert(SavePlan& plan, store::IndexFile& index, const char* file, const std::string& key, bool goesFirst) {
  int32_t record = 0;
  if (goesFirst || !KeyPresent(index, key, record)) {
    plan.journal.keys.push_back({file, true, store::InvoiceRecNo, key});
  }
}

// The customer of the invoice, when on file: its totals as the save leaves them. A number key that
// points past the end of the customer file is taken as no customer, so that no record is made up.
void PlanCustomer(SavePlan& plan) {
  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  store::FindCustomerByNumber();
  if (store::FileStatus != store::kIndexOk || store::CustomerRecNo > store::CustomerRecordCount()) return;
  store::CustomerRecord customer = store::CustomerBuffer;
  store::AddInvoiceToCustomer(customer, store::InvoiceBuffer);
  plan.customer = customer;
}

// Works out every change of the save. False when the files cannot be read for the journal.
bool MakePlan(SavePlan& plan) {
  const int32_t record = store::InvoiceRecNo;
  store::MakeInvoiceKeys();
  const std::string nameKey = store::NameKey;
  const std::string numberKey = store::NumberKey;
  int32_t found = 0;
  bool ownNumberKeyGoes = false;
  if (plan.reuse) {
    plan.erasedNameKey = store::ErasedInvoiceNameKey(record);
    if (KeyPresent(store::InvNameIndex, plan.erasedNameKey, found)) {
      plan.journal.keys.push_back({store::kInvNameFile, false, found, plan.erasedNameKey});
    }
    // The erased record's number key is its record number, which can be a real invoice's number
    // too: only an entry that points to the erased record itself is its own.
    const std::string erasedNumberKey = store::NumberKeyOf(record);
    plan.erasedNumberKeyIsOwn = KeyPresent(store::InvNumbIndex, erasedNumberKey, found) && found == record;
    if (plan.erasedNumberKeyIsOwn) {
      plan.journal.keys.push_back({store::kInvNumbFile, false, record, erasedNumberKey});
      ownNumberKeyGoes = erasedNumberKey == numberKey;
    }
  }
  PlanInsert(plan, store::InvNameIndex, store::kInvNameFile, nameKey, false);
  PlanInsert(plan, store::InvNumbIndex, store::kInvNumbFile, numberKey, ownNumberKeyGoes);
  const int32_t paid = store::InvoiceBuffer.InvPaidDate;
  if (paid == store::kNoDate) {
    PlanInsert(plan, store::AccRecIndex, store::kAccRecFile, nameKey, false);
  } else if (paid > store::kNoDate && KeyPresent(store::AccRecIndex, nameKey, found)) {
    plan.journal.keys.push_back({store::kAccRecFile, false, found, nameKey});
  }
  PlanCustomer(plan);

  const store::InvoiceBytes invoice = store::EncodeInvoiceRecord(store::InvoiceBuffer);
  if (store::CaptureRecordChange(store::kInvoiceFile, record, invoice, plan.journal.invoice) != 0) return false;
  if (plan.customer) {
    const store::CustomerBytes customer = store::EncodeCustomerRecord(*plan.customer);
    plan.journal.customer.emplace();
    if (store::CaptureRecordChange(store::kCustomerFile, store::CustomerRecNo, customer, *plan.journal.customer) != 0) {
      return false;
    }
  }
  store::NameKey = nameKey;
  store::NumberKey = numberKey;
  return true;
}

// An erased record that the index offers is taken only when the record file holds an erased
// record there: a stale key must never lead to writing over a live invoice.
bool ErasedRecordOnFile(int32_t record) {
  if (record < 2 || record > store::InvoiceRecordCount()) return false;
  const store::InvoiceRecord saved = store::InvoiceBuffer;
  const int32_t savedNumber = store::InvoiceRecNo;
  store::InvoiceRecNo = record;
  store::ReadInvoiceRecord();
  const bool erased = store::FileStatus == 0 && store::IsErasedName(store::InvoiceBuffer.InvCustName);
  store::InvoiceBuffer = saved;
  store::InvoiceRecNo = savedNumber;
  return erased;
}

}  // namespace

bool SaveInvoice() {
  common::StatusBox("SAVING RECORD");

  // The record: the first erased record in key order (the one whose record-number bytes sort
  // first: record 256 comes before record 1), or a new record at the end.
  SavePlan plan;
  store::NameKey = std::string(store::kErasedMarker) + std::string(21, ' ');
  int32_t erased = 0;
  store::FileStatus = store::IndexFindPrefix(store::InvNameIndex, kErasedPrefixLength, store::NameKey, erased);
  plan.reuse = store::FileStatus == store::kIndexOk && ErasedRecordOnFile(erased);
  store::InvoiceRecNo = plan.reuse ? erased : store::InvoiceRecordCount() + 1;

  std::string misfit;
  if (!FillInvoiceRecord(store::InvoiceFields, store::InvoiceBuffer, misfit)) {
    return Refuse(misfit + " DOES NOT FIT - Record NOT SAVED!!!");
  }
  if (store::InvoiceRecNo > store::InvoiceRecordCount() && common::DiskFree("") < kSaveSpaceNeeded) {
    return Refuse("NOT ENOUGH FREE DISK SPACE - Record NOT SAVED!!!");
  }

  if (!MakePlan(plan) || store::BeginSaveEntry(plan.journal) != 0) {
    return Refuse("THE SAVE JOURNAL CANNOT BE WRITTEN - Record NOT SAVED!!!");
  }

  const int32_t record = store::InvoiceRecNo;
  int32_t found = 0;
  if (plan.reuse) {
    store::FileStatus = store::IndexDelete(store::InvNameIndex, plan.erasedNameKey, found);
    if (store::FileStatus > 0) Fail("INVOICE(SaveData 1)");
    store::FileStatus = plan.erasedNumberKeyIsOwn
                            ? store::IndexDelete(store::InvNumbIndex, store::NumberKeyOf(record), found)
                            : store::kKeyNotFound;
    if (store::FileStatus > 1) Fail("INVOICE(SaveData 1.5)");
  }

  store::WriteInvoiceRecord();
  if (store::FileStatus != 0) Fail("INVOICE(SaveData 2)");

  store::MakeInvoiceKeys();
  store::FileStatus = store::IndexInsert(store::InvNameIndex, store::NameKey, record);
  if (store::FileStatus > 0) Fail("INVOICE(SaveData 3)");
  store::FileStatus = store::IndexInsert(store::InvNumbIndex, store::NumberKey, record);
  if (store::FileStatus > 0) Fail("INVOICE(SaveData 4)");

  const int32_t paid = store::InvoiceBuffer.InvPaidDate;
  if (paid == store::kNoDate) {
    store::FileStatus = store::IndexInsert(store::AccRecIndex, store::NameKey, record);
    if (store::FileStatus > 2) Fail("INVOICE(SaveData 5)");
  } else if (paid > store::kNoDate) {
    store::FileStatus = store::IndexDelete(store::AccRecIndex, store::NameKey, found);
    if (store::FileStatus > 2) Fail("INVOICE(SaveData 6)");
  }

  store::NumberKey = store::NumberKeyOf(store::InvoiceBuffer.InvCustNumber);
  if (plan.customer) {
    store::CustomerBuffer = *plan.customer;
    store::WriteCustomerRecord();
    if (store::FileStatus != 0) Fail("INVOICE(SaveData 7)");
  }

  store::SaveEntryDone();
  store::FileStatus = 0;

  if (control::ReportMode == control::kNewInvoiceMode && store::InvoiceBuffer.InvNumber == control::NextInvoiceBase &&
      control::NextInvoiceBase < INT32_MAX) {
    ++control::NextInvoiceBase;
  }
  return true;
}

}  // namespace billing
