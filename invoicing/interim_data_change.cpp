// Interim: store::ApplyDataChange without its journal, until the store's own lands (then this
// file goes). Checks the keys, then writes the records and the keys in order.
#include "store/billing/data_change.h"

#include "common/console.h"
#include "store/records/record_files.h"

namespace store {
namespace {
// Null for a name that is none of the five index files; ApplyDataChange refuses such a change
// before it writes.
IndexFile* IndexNamed(const std::string& name) {
  if (name == kCustNameFile) return &CustNameIndex;
  if (name == kCustNumbFile) return &CustNumbIndex;
  if (name == kInvNameFile) return &InvNameIndex;
  if (name == kInvNumbFile) return &InvNumbIndex;
  if (name == kAccRecFile) return &AccRecIndex;
  return nullptr;
}
}  // namespace

ChangeResult ApplyDataChange(const DataChange& change, const std::string& stagePrefix) {
  for (const KeyChange& key : change.keys) {
    int32_t record = 0;
    IndexFile* index = IndexNamed(key.indexFile);
    const bool there = index != nullptr && IndexFind(*index, key.key, record) == kIndexOk;
    // One comparison covers both kinds of change: an insert is refused when its key is there (true
    // == true), a delete when its key is missing (false == false). A delete is also refused when
    // the key points to another record.
    if (index == nullptr || there == key.inserted || (!key.inserted && record != key.recordNumber)) {
      return {2, false, stagePrefix + "(SaveData 0)"};
    }
  }
  for (const RecordWrite& write : change.records) {
    if (write.file == kCustomerFile) {
      // The write function takes no arguments: it works from the shared record number and buffer,
      // so both are set first and whatever they held is lost.
      CustomerRecNo = write.recordNumber;
      CustomerBuffer = DecodeCustomerRecord(std::span<const uint8_t, kCustomerRecordSize>(write.bytes.data(), kCustomerRecordSize));
      WriteCustomerRecord();
    } else {
      InvoiceRecNo = write.recordNumber;
      InvoiceBuffer = DecodeInvoiceRecord(std::span<const uint8_t, kInvoiceRecordSize>(write.bytes.data(), kInvoiceRecordSize));
      WriteInvoiceRecord();
    }
    if (FileStatus != 0) return {FileStatus, true, stagePrefix + "(SaveData 2)"};
  }
  // The check above has already turned away unknown index names, so the pointer is not null here.
  // From the first write on, a failure is reported with true as its second value.
  for (const KeyChange& key : change.keys) {
    int32_t record = 0;
    IndexFile& index = *IndexNamed(key.indexFile);
    const int status = key.inserted ? IndexInsert(index, key.key, key.recordNumber) : IndexDelete(index, key.key, record);
    if (status != 0) return {status, true, stagePrefix + "(SaveData 3)"};
  }
  return {};
}

}  // namespace store
