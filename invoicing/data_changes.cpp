/*
 * Finds customers and invoices by number, and plans and applies the changes to their record files
 * and indexes. A Plan function writes nothing: it collects whole record images and key changes in
 * a PlannedChange, with a refusal text when a key is already taken. ApplyChange is the one step
 * that writes, and it turns a refused plan away, so a plan should go to it and not straight to the
 * store. The lookups go through the store's shared record numbers and buffers, and hand back
 * copies.
 */
#include "invoicing/data_changes.h"

#include <algorithm>
#include <span>

#include "common/dialogue.h"
#include "invoicing/write_error.h"
#include "store/billing/invoice_plan.h"
#include "store/records/record_files.h"
#include "store/records/record_scan.h"

namespace invoicing {
namespace {

bool IsLive(std::string_view name) { return !store::IsHeaderName(name) && !store::IsErasedName(name); }

// The record number the index holds the key for; nothing when the key is not there.
std::optional<int32_t> KeyHolder(store::IndexFile& index, const std::string& key) {
  int32_t record = 0;
  if (store::IndexFind(index, key, record) != store::kIndexOk) return std::nullopt;
  return record;
}

// Pairs the open index, used to look keys up, with the file name that a key change carries.
struct IndexOf {
  store::IndexFile& index;
  const char* file;
};

// The change of one index when a record's key there goes from oldKey to newKey (empty: none).
// False when the new key is held for another record.
bool MoveKey(store::DataChange& change, IndexOf at, int32_t record, const std::string& oldKey,
             const std::string& newKey, bool newKeyIfFree = false) {
  if (oldKey == newKey) return true;
  // The old key is removed only if the index holds it for this record; a key that belongs to
  // another record stays. The flag in a key change is false for a removal and true for an
  // addition, and the removal is listed first.
  if (!oldKey.empty() && KeyHolder(at.index, oldKey) == record) {
    change.keys.push_back({at.file, false, record, oldKey});
  }
  if (newKey.empty()) return true;
  if (!KeyHolder(at.index, newKey)) {
    change.keys.push_back({at.file, true, record, newKey});
    return true;
  }
  // The new key is taken. With newKeyIfFree the record simply goes without it; otherwise false
  // makes the caller refuse the plan, which may already list the removal of the old key.
  return newKeyIfFree;
}

store::RecordWrite CustomerWrite(int32_t record, const store::CustomerRecord& customer) {
  const store::CustomerBytes bytes = store::EncodeCustomerRecord(customer);
  return {store::kCustomerFile, record, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

store::RecordWrite InvoiceWrite(int32_t record, const store::InvoiceRecord& invoice) {
  const store::InvoiceBytes bytes = store::EncodeInvoiceRecord(invoice);
  return {store::kInvoiceFile, record, std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

// Keeps a total inside the record's 32-bit field: a sum of 2147483650 cents is stored as
// 2147483647 instead of wrapping to a negative amount.
int32_t Clamped(int64_t cents) { return static_cast<int32_t>(std::clamp<int64_t>(cents, INT32_MIN, INT32_MAX)); }

// The keys of an invoice record, none for the header of a file that has no record there yet.
struct KeySet {
  std::string name, number, receivable;
};
KeySet InvoiceKeySet(const std::optional<store::InvoiceRecord>& invoice, int32_t record) {
  if (!invoice) return {};
  const store::InvoiceKeys keys = store::KeysOfInvoice(*invoice, record);
  // The receivables key is the name key again, or empty when the invoice is not receivable.
  // MoveKey reads empty as no key, so an invoice that stops being receivable loses its entry in
  // that index and keeps the other two.
  return {keys.name, keys.number, keys.receivable ? keys.name : std::string()};
}

// The key changes of an invoice record going from before (nothing: a new record) to after.
std::string PlanInvoiceKeys(store::DataChange& change, int32_t record,
                            const std::optional<store::InvoiceRecord>& before, const store::InvoiceRecord& after) {
  // A missing before gives empty old keys, so a new record only adds keys. The first index that
  // refuses ends the work, and its text becomes the refusal of the plan.
  const KeySet from = InvoiceKeySet(before, record), to = InvoiceKeySet(after, record);
  if (!MoveKey(change, {store::InvNameIndex, store::kInvNameFile}, record, from.name, to.name)) {
    return "THE INVOICE NAME KEY IS ON FILE ALREADY";
  }
  // An erased record's number key is its record number, which can be a live invoice's number too:
  // it is kept only where that key is free.
  const bool erased = store::IsErasedName(after.InvCustName);
  if (!MoveKey(change, {store::InvNumbIndex, store::kInvNumbFile}, record, from.number, to.number, erased)) {
    return "INVOICE #" + std::to_string(after.InvNumber) + " IS ON FILE ALREADY";
  }
  if (!MoveKey(change, {store::AccRecIndex, store::kAccRecFile}, record, from.receivable, to.receivable)) {
    return "THE RECEIVABLES KEY IS ON FILE ALREADY";
  }
  return {};
}

// The invoice's customer with its totals changed by the given amount, and its last sale moved up
// to date; nothing when the customer is not on file or nothing changes.
void PlanCustomerTotals(store::DataChange& change, int32_t customerNumber, int64_t difference, int32_t date) {
  std::optional<CustomerOnFile> customer = FindCustomer(customerNumber);
  if (!customer) return;
  store::CustomerRecord after = customer->record;
  // Widened to 64 bits before adding, so that Clamped sees the true sum and not one that has
  // already overflowed.
  after.CustTotalBusiness = Clamped(int64_t{after.CustTotalBusiness} + difference);
  // An invoice dated before the last sale does not move it back.
  after.CustLastSale = std::max(after.CustLastSale, date);
  if (after == customer->record) return;
  change.records.push_back(CustomerWrite(customer->recordNumber, after));
}

}  // namespace

// The index only suggests a record. It counts when it lies in the file past record 1, can be read,
// is live and carries the number asked for, so a stale key finds nothing. CustomerRecNo and
// CustomerBuffer are changed on the way.
std::optional<CustomerOnFile> FindCustomer(int32_t number) {
  std::optional<int32_t> record = KeyHolder(store::CustNumbIndex, store::NumberKeyOf(number));
  if (!record || *record < 2 || *record > store::CustomerRecordCount()) return std::nullopt;
  store::CustomerRecNo = *record;
  store::ReadCustomerRecord();
  if (store::FileStatus != 0 || !IsLive(store::CustomerBuffer.CustLastName) ||
      store::CustomerBuffer.CustNumber != number) {
    return std::nullopt;
  }
  return CustomerOnFile{*record, store::CustomerBuffer};
}

// The same checks as FindCustomer, on the invoice number index; InvoiceRecNo and InvoiceBuffer are
// changed.
std::optional<InvoiceOnFile> FindInvoice(int32_t number) {
  std::optional<int32_t> record = KeyHolder(store::InvNumbIndex, store::NumberKeyOf(number));
  if (!record || *record < 2 || *record > store::InvoiceRecordCount()) return std::nullopt;
  store::InvoiceRecNo = *record;
  store::ReadInvoiceRecord();
  if (store::FileStatus != 0 || !IsLive(store::InvoiceBuffer.InvCustName) || store::InvoiceBuffer.InvNumber != number) {
    return std::nullopt;
  }
  return InvoiceOnFile{*record, store::InvoiceBuffer};
}

// Takes the first erased record the scan meets, so the file grows only when there is none. With
// 120 records of which 45 is erased the answer is 45; with none erased it is 121. Nothing is
// reserved: the record is claimed when the change is written.
int32_t RecordForNewCustomer() {
  int32_t erased = 0;
  store::ForEachCustomerRecord(store::kCustomerFile, [&erased](int32_t record, const store::CustomerRecord& customer) {
    if (erased == 0 && record > 1 && store::IsErasedName(customer.CustLastName)) erased = record;
  });
  const int32_t count = store::CustomerRecordCount();
  return erased != 0 && erased <= count ? erased : count + 1;
}

// Starts from a blank record, so nothing of the old invoice is left, unlike an erased customer,
// which keeps its other fields.
store::InvoiceRecord ErasedInvoiceRecord() {
  store::InvoiceRecord erased = store::BlankInvoiceRecord();
  erased.InvCustName = std::string(store::kErasedMarker);
  erased.InvCustNumber = -1;
  erased.InvDate = store::kNoDate;
  erased.InvPaidDate = store::kNoDate;
  return erased;
}

PlannedChange PlanCustomerAdd(const store::CustomerRecord& customer, int32_t recordNumber) {
  PlannedChange planned;
  const store::CustomerKeys keys = store::KeysOfCustomer(customer);
  planned.change.records.push_back(CustomerWrite(recordNumber, customer));
  // There are no old keys, so both calls can only add. A taken number is reported first, and the
  // name is then not tried.
  if (!MoveKey(planned.change, {store::CustNumbIndex, store::kCustNumbFile}, recordNumber, {}, keys.number)) {
    planned.refusal = "CUSTOMER #" + std::to_string(customer.CustNumber) + " IS ON FILE ALREADY";
  } else if (!MoveKey(planned.change, {store::CustNameIndex, store::kCustNameFile}, recordNumber, {}, keys.name)) {
    planned.refusal = "THE CUSTOMER NAME KEY IS ON FILE ALREADY";
  }
  return planned;
}

PlannedChange PlanCustomerEdit(const CustomerOnFile& before, const store::CustomerRecord& after) {
  PlannedChange planned;
  planned.change.records.push_back(CustomerWrite(before.recordNumber, after));
  const store::CustomerKeys from = store::KeysOfCustomer(before.record), to = store::KeysOfCustomer(after);
  // Only the name key can move: the card has no field for the customer number, so the number key
  // stays as it is.
  if (!MoveKey(planned.change, {store::CustNameIndex, store::kCustNameFile}, before.recordNumber, from.name, to.name)) {
    planned.refusal = "THE CUSTOMER NAME KEY IS ON FILE ALREADY";
  }
  return planned;
}

PlannedChange PlanCustomerErase(const CustomerOnFile& before) {
  PlannedChange planned;
  store::CustomerRecord erased = before.record;
  erased.CustLastName = std::string(store::kErasedMarker);
  planned.change.records.push_back(CustomerWrite(before.recordNumber, erased));
  const store::CustomerKeys from = store::KeysOfCustomer(before.record);
  // Without its two keys the record is no longer found by number or name. The results need no
  // check, since MoveKey can't fail when the new key is empty.
  MoveKey(planned.change, {store::CustNameIndex, store::kCustNameFile}, before.recordNumber, from.name, {});
  MoveKey(planned.change, {store::CustNumbIndex, store::kCustNumbFile}, before.recordNumber, from.number, {});
  return planned;
}

// The record is chosen once and handed on, so recordNumber and the plan agree. It is set before
// anything is written and means a saved invoice only after ApplyChange gives true.
PlannedChange PlanInvoiceAdd(const store::InvoiceRecord& invoice, int32_t& recordNumber) {
  const store::InvoiceRecordChoice choice = store::ChooseInvoiceRecord();
  recordNumber = choice.record;
  store::InvoiceSavePlan plan = store::PlanInvoiceSave(invoice, choice);
  return {std::move(plan.change), std::move(plan.stages), {}};
}

PlannedChange PlanInvoiceRewrite(const InvoiceOnFile& before, const store::InvoiceRecord& after) {
  PlannedChange planned;
  planned.change.records.push_back(InvoiceWrite(before.recordNumber, after));
  planned.refusal = PlanInvoiceKeys(planned.change, before.recordNumber, before.record, after);
  // The customer's total moves by the difference alone: an invoice going from 150.00 to 180.00
  // adds 3000 cents.
  PlanCustomerTotals(planned.change, after.InvCustNumber, int64_t{after.InvTotal} - before.record.InvTotal,
                     after.InvDate);
  return planned;
}

PlannedChange PlanInvoiceErase(const InvoiceOnFile& before) {
  PlannedChange planned;
  const store::InvoiceRecord erased = ErasedInvoiceRecord();
  planned.change.records.push_back(InvoiceWrite(before.recordNumber, erased));
  planned.refusal = PlanInvoiceKeys(planned.change, before.recordNumber, before.record, erased);
  // Takes the invoice's whole total off again. It is widened before the minus sign, as the lowest
  // 32-bit value has no positive counterpart, and kNoDate leaves the last sale as it was.
  PlanCustomerTotals(planned.change, before.record.InvCustNumber, -int64_t{before.record.InvTotal}, store::kNoDate);
  return planned;
}

// A plan that carries a refusal never reaches the store. Success is silent, so the caller shows
// its own message; false lets an open form stay with what was typed.
bool ApplyChange(const PlannedChange& planned, const std::string& stagePrefix) {
  std::string refusal = planned.refusal;
  if (refusal.empty()) {
    const store::ChangeResult result = store::ApplyDataChange(planned.change, stagePrefix, planned.stages);
    if (result.ok()) return true;
    if (result.written) ShowWriteError(result.stage.empty() ? stagePrefix : result.stage, result.status);
    refusal = result.journalFailed ? "THE DATA FILES CANNOT BE WRITTEN (DISK FULL?)"
              : result.fileFull    ? "THE RECORD FILE IS FULL"
                                   : "A KEY OF THIS CHANGE IS ON FILE ALREADY";
  }
  common::WarningBeep();
  common::AskBox(refusal + " - NOTHING WAS SAVED", 12, 0);
  return false;
}

}  // namespace invoicing
