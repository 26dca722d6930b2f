#include "store/billing/invoice_plan.h"

#include <string>

#include "store/records/record_files.h"

namespace store {
namespace {

constexpr int kErasedPrefixLength = 13;

bool KeyPresent(IndexFile& index, const std::string& key, int32_t& record) {
  return IndexFind(index, key, record) == kIndexOk;
}

void AddKey(InvoiceSavePlan& plan, const char* file, bool inserted, int32_t record, const std::string& key,
            const char* stage) {
  plan.change.keys.push_back({file, inserted, record, key});
  plan.stages.keys.emplace_back(stage);
}

// An erased record that the index offers is taken only when the record file holds an erased
// record there: a stale key must never lead to writing over a live invoice.
bool ErasedRecordOnFile(int32_t record) {
  if (record < 2 || record > InvoiceRecordCount()) return false;
  const InvoiceRecord saved = InvoiceBuffer;
  const int32_t savedNumber = InvoiceRecNo;
  InvoiceRecNo = record;
  ReadInvoiceRecord();
  const bool erased = FileStatus == 0 && IsErasedName(InvoiceBuffer.InvCustName);
  InvoiceBuffer = saved;
  InvoiceRecNo = savedNumber;
  return erased;
}

}  // namespace

InvoiceRecordChoice ChooseInvoiceRecord() {
  InvoiceRecordChoice choice;
  std::string key = std::string(kErasedMarker) + std::string(21, ' ');
  int32_t erased = 0;
  FileStatus = IndexFindPrefix(InvNameIndex, kErasedPrefixLength, key, erased);
  choice.reuse = FileStatus == kIndexOk && ErasedRecordOnFile(erased);
  choice.record = choice.reuse ? erased : InvoiceRecordCount() + 1;
  return choice;
}

InvoiceSavePlan PlanInvoiceSave(const InvoiceRecord& invoice, const InvoiceRecordChoice& choice) {
  InvoiceSavePlan plan;
  const int32_t record = choice.record;
  const std::string nameKey = InvoiceNameKey(invoice, record);
  const std::string numberKey = NumberKeyOf(invoice.InvNumber);
  int32_t found = 0;
  if (choice.reuse) {
    AddKey(plan, kInvNameFile, false, record, ErasedInvoiceNameKey(record), "(SaveData 1)");
    // The erased record's number key is its record number, which can be a real invoice's number
    // too: only an entry that points to the erased record itself is its own (a missing one is
    // accepted).
    const std::string erasedNumberKey = NumberKeyOf(record);
    if (KeyPresent(InvNumbIndex, erasedNumberKey, found) && found == record) {
      AddKey(plan, kInvNumbFile, false, record, erasedNumberKey, "(SaveData 1.5)");
    }
  }
  AddKey(plan, kInvNameFile, true, record, nameKey, "(SaveData 3)");
  AddKey(plan, kInvNumbFile, true, record, numberKey, "(SaveData 4)");
  // The receivables: a key already there (unpaid) or already gone (paid) is accepted.
  if (invoice.InvPaidDate == kNoDate) {
    if (!KeyPresent(AccRecIndex, nameKey, found)) AddKey(plan, kAccRecFile, true, record, nameKey, "(SaveData 5)");
  } else if (invoice.InvPaidDate > kNoDate && KeyPresent(AccRecIndex, nameKey, found)) {
    AddKey(plan, kAccRecFile, false, found, nameKey, "(SaveData 6)");
  }

  const InvoiceBytes invoiceBytes = EncodeInvoiceRecord(invoice);
  plan.change.records.push_back({kInvoiceFile, record, {invoiceBytes.begin(), invoiceBytes.end()}});
  plan.stages.records.emplace_back("(SaveData 2)");

  // The customer of the invoice, when on file. A number key that points past the end of the
  // customer file is taken as no customer, so that no record is made up.
  NumberKey = NumberKeyOf(invoice.InvCustNumber);
  FindCustomerByNumber();
  if (FileStatus == kIndexOk && CustomerRecNo <= CustomerRecordCount()) {
    CustomerRecord customer = CustomerBuffer;
    AddInvoiceToCustomer(customer, invoice);
    plan.customer = customer;
    plan.customerRecord = CustomerRecNo;
    const CustomerBytes customerBytes = EncodeCustomerRecord(customer);
    plan.change.records.push_back({kCustomerFile, CustomerRecNo, {customerBytes.begin(), customerBytes.end()}});
    plan.stages.records.emplace_back("(SaveData 7)");
  }
  FileStatus = 0;
  return plan;
}

}  // namespace store
