#include "store/records/record_files.h"

#include <algorithm>
#include <climits>

#include "common/console.h"
#include "common/result.h"
#include "platform/dos_errors.h"
#include "platform/platform.h"

namespace store {

CustomerRecord CustomerBuffer = BlankCustomerRecord();
int32_t CustomerRecNo = 0;
InvoiceRecord InvoiceBuffer = BlankInvoiceRecord();
int32_t InvoiceRecNo = 0;
int FileStatus = 0;
std::string NameKey(kNameKeyLength, ' ');
std::string NumberKey(kNumberKeyLength, '\0');
CustomerFieldTable CustomerFields;
InvoiceFieldTable InvoiceFields;
IndexFile CustNameIndex;
IndexFile CustNumbIndex;
IndexFile InvNameIndex;
IndexFile InvNumbIndex;
IndexFile AccRecIndex;

namespace {

int customerHandle = -1;
int invoiceHandle = -1;
// The record file is on the disk as it stands: forced by ForceRecordFile and not written unflushed
// since (RecordFileChanged). False from the open on, when nothing is known.
bool customerForced = false;
bool invoiceForced = false;

bool* ForcedFlagOf(std::string_view file) {
  if (file == kInvoiceFile) return &invoiceForced;
  if (file == kCustomerFile) return &customerForced;
  return nullptr;
}

int32_t RecordCount(int handle, int recordLength) {
  if (handle < 0) return 0;
  int64_t size = common::FileSize(handle);
  return static_cast<int32_t>((size + recordLength / 2) / recordLength);
}

// True when record number of the file at handle can be read or written; otherwise FileStatus
// says why not (6 for a file that is not open, -1 for a number below 1).
bool RecordReachable(int handle, int32_t number) {
  if (handle < 0) {
    FileStatus = platform::kInvalidHandle;
    return false;
  }
  if (number < 1) {
    FileStatus = platform::kShortTransfer;
    return false;
  }
  return true;
}

// Reads record number into bytes, which hold a cleared record: a short read leaves the rest so.
void ReadRecord(int handle, int32_t number, std::span<uint8_t> bytes) {
  if (!RecordReachable(handle, number)) return;
  // One positioned read, straight into the record's bytes: a short read leaves those after the ones
  // it moved as they were. A record beyond 4 GB is beyond the end of any record file.
  const int64_t offset = (static_cast<int64_t>(number) - 1) * static_cast<int64_t>(bytes.size());
  if (offset > UINT32_MAX) {
    FileStatus = platform::kShortTransfer;
    return;
  }
  uint32_t done = 0;
  const int error = platform::Current().FileReadAt(handle, static_cast<uint32_t>(offset), bytes, done);
  FileStatus = error != platform::kOk ? error : done < bytes.size() ? platform::kShortTransfer : platform::kOk;
}

// Writes bytes as record number (count + 1 when beyond the end), flushed; the number written is
// left in number. An append goes to the place of record count + 1, so a file whose length is not
// a whole number of records keeps every record in its place.
void WriteRecord(int handle, int32_t& number, std::span<const uint8_t> bytes) {
  if (!RecordReachable(handle, number)) return;
  int32_t count = RecordCount(handle, static_cast<int>(bytes.size()));
  if (number > count) number = count + 1;
  // A write whose place cannot be reached is not made: it would land on another record.
  uint32_t done = 0;
  int error = common::SeekRecord(handle, static_cast<int>(bytes.size()), number);
  if (error == 0) common::BlockWrite(handle, bytes, done, error);
  if (error != 0) {
    FileStatus = error;
    return;
  }
  FileStatus = common::FileFlush(handle);
}

int OpenRecordFile(const char* name, int& handle) {
  if (handle >= 0) return platform::kOk;
  int opened = -1;
  int error = common::FileOpen(name, platform::Access::kReadWrite, opened);
  if (error == platform::kOk) handle = opened;
  return error;
}

// Flushes the file, unless it is known to be on the disk as it stands (the save journal's
// checkpoint has just forced it), and closes it: 0 or the first error.
int CloseRecordFile(int& handle, bool& forced) {
  if (handle < 0) return platform::kOk;
  int error = forced ? platform::kOk : common::FileFlush(handle);
  error = common::FirstError(error, common::FileClose(handle));
  handle = -1;
  forced = false;
  return error;
}

// Opens the indexes in turn; the first failure ends the open with its result code.
bool OpenIndexes(std::initializer_list<std::pair<IndexFile*, std::pair<const char*, int>>> indexes) {
  for (const auto& [index, file] : indexes) {
    if (index->isOpen) continue;
    int code = IndexOpen(*index, file.first, file.second, kIndexOrder, kIndexPathDepth);
    if (code != kIndexOk) {
      FileStatus = code;
      return false;
    }
  }
  FileStatus = 0;
  return true;
}

}  // namespace

void ResetStoreState() {
  CustomerBuffer = BlankCustomerRecord();
  CustomerRecNo = 0;
  InvoiceBuffer = BlankInvoiceRecord();
  InvoiceRecNo = 0;
  FileStatus = 0;
  NameKey.assign(kNameKeyLength, ' ');
  NumberKey.assign(kNumberKeyLength, '\0');
  CustomerFields.Clear();
  InvoiceFields.Clear();
  for (IndexFile* index : {&CustNameIndex, &CustNumbIndex, &InvNameIndex, &InvNumbIndex, &AccRecIndex}) {
    *index = IndexFile{};
  }
  customerHandle = -1;
  invoiceHandle = -1;
  customerForced = false;
  invoiceForced = false;
}

bool OpenCustomerFiles() {
  int error = OpenRecordFile(kCustomerFile, customerHandle);
  if (error != platform::kOk) {
    FileStatus = error;
    return false;
  }
  return OpenIndexes({{&CustNameIndex, {kCustNameFile, kNameKeyLength}},
                      {&CustNumbIndex, {kCustNumbFile, kNumberKeyLength}}});
}

bool OpenInvoiceFiles() {
  int error = OpenRecordFile(kInvoiceFile, invoiceHandle);
  if (error != platform::kOk) {
    FileStatus = error;
    return false;
  }
  return OpenIndexes({{&InvNameIndex, {kInvNameFile, kNameKeyLength}},
                      {&InvNumbIndex, {kInvNumbFile, kNumberKeyLength}},
                      {&AccRecIndex, {kAccRecFile, kNameKeyLength}}});
}

void CloseDataFiles() {
  int error = CloseRecordFile(customerHandle, customerForced);
  error = common::FirstError(error, CloseRecordFile(invoiceHandle, invoiceForced));
  for (IndexFile* index : {&InvNameIndex, &InvNumbIndex, &AccRecIndex, &CustNumbIndex, &CustNameIndex}) {
    error = common::FirstError(error, IndexClose(*index));
  }
  if (error != 0) FileStatus = error;
  CustomerBuffer = BlankCustomerRecord();
  InvoiceBuffer = BlankInvoiceRecord();
  CustomerFields.Clear();
  InvoiceFields.Clear();
}

int InvoiceFileHandle() { return invoiceHandle; }

int RecordFileHandle(std::string_view file) {
  if (file == kInvoiceFile) return invoiceHandle;
  if (file == kCustomerFile) return customerHandle;
  return -1;
}

int ForceRecordFile(std::string_view file) {
  const int handle = RecordFileHandle(file);
  bool* forced = ForcedFlagOf(file);
  if (handle < 0 || forced == nullptr) return platform::kInvalidHandle;
  const int error = common::FileFlush(handle);
  *forced = error == platform::kOk;
  return error;
}

void RecordFileChanged(std::string_view file) {
  if (bool* forced = ForcedFlagOf(file)) *forced = false;
}

IndexFile* OpenIndexNamed(std::string_view file) {
  const std::pair<const char*, IndexFile*> kIndexes[] = {{kCustNameFile, &CustNameIndex},
                                                         {kCustNumbFile, &CustNumbIndex},
                                                         {kInvNameFile, &InvNameIndex},
                                                         {kInvNumbFile, &InvNumbIndex},
                                                         {kAccRecFile, &AccRecIndex}};
  for (const auto& [name, index] : kIndexes) {
    if (file == name) return index;
  }
  return nullptr;
}

int32_t CustomerRecordCount() { return RecordCount(customerHandle, kCustomerRecordSize); }
int32_t InvoiceRecordCount() { return RecordCount(invoiceHandle, kInvoiceRecordSize); }

void ReadCustomerRecord() {
  static const CustomerBytes kCleared = EncodeCustomerRecord(BlankCustomerRecord());
  CustomerBytes bytes = kCleared;
  ReadRecord(customerHandle, CustomerRecNo, bytes);
  CustomerBuffer = DecodeCustomerRecord(bytes);
}

void ReadInvoiceRecord() {
  static const InvoiceBytes kCleared = EncodeInvoiceRecord(BlankInvoiceRecord());
  InvoiceBytes bytes = kCleared;
  ReadRecord(invoiceHandle, InvoiceRecNo, bytes);
  InvoiceBuffer = DecodeInvoiceRecord(bytes);
}

void WriteCustomerRecord() { WriteRecord(customerHandle, CustomerRecNo, EncodeCustomerRecord(CustomerBuffer)); }

void WriteInvoiceRecord() { WriteRecord(invoiceHandle, InvoiceRecNo, EncodeInvoiceRecord(InvoiceBuffer)); }

void FindCustomerByNumber() {
  int32_t record = CustomerRecNo;
  FileStatus = IndexFind(CustNumbIndex, NumberKey, record);
  CustomerBuffer = BlankCustomerRecord();
  if (FileStatus != kIndexOk) return;
  CustomerRecNo = record;
  ReadCustomerRecord();
}

void MakeInvoiceKeys() {
  NameKey = InvoiceNameKey(InvoiceBuffer, InvoiceRecNo);
  NumberKey = NumberKeyOf(InvoiceBuffer.InvNumber);
}

void LoadCustomerFields() {
  ReadCustomerRecord();
  BuildCustomerFields(CustomerBuffer, CustomerFields);
}

void LoadInvoiceFields() {
  ReadInvoiceRecord();
  BuildInvoiceFields(InvoiceBuffer, InvoiceFields);
}

void AddInvoiceToCustomer(CustomerRecord& customer, const InvoiceRecord& invoice) {
  // The total is a 32-bit count of cents: it stops at the largest (or smallest) count rather than
  // wrapping round to a negative business total.
  int64_t total = static_cast<int64_t>(customer.CustTotalBusiness) + invoice.InvTotal;
  customer.CustTotalBusiness = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
  if (customer.CustLastSale < invoice.InvDate) customer.CustLastSale = invoice.InvDate;
}

}  // namespace store
