// The record files CUSTOMER.REC and INVOICE.REC with their five indexes, and the program-wide
// store state every report works through: the record buffers and numbers, FileStatus, the work
// keys and the text views.
//
// A program opens the files once at start-up and closes them before it ends or starts another:
//
//   store::ResetStoreState();                 // at the start of the program's entry function
//   if (!store::OpenCustomerFiles() || !store::OpenInvoiceFiles()) { ...box, end... }
//   ...
//   store::CloseDataFiles();
//
// Opening a record file that is missing or cannot be opened for reading and writing fails with
// FileStatus the DOS error number, and nothing else is opened by that call; an index that cannot
// be opened fails it with the index result code. CloseDataFiles closes whatever is open. No record
// or index operation ever reads or writes a file that is not open: a record file that is not open
// gives FileStatus 6 (invalid handle) and a cleared buffer.
//
// A missing index file would be created empty by the open; build it from the record files first
// (reindex.h), with the code kvdata reindex uses:
//
//   std::vector<std::string> missing = store::MissingIndexFiles();
//   if (!missing.empty()) store::RebuildIndexFiles(missing);
//
// Walking a record file in key order: position the index with IndexFind and a key made of a
// prefix (or nothing) padded with blanks, then step with IndexNext until the result is not 0;
// each step gives the record number. Read the record and skip the header and erased ones:
//
//   store::NameKey = std::string(34, ' ');
//   store::FileStatus = store::IndexFind(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
//   while (true) {
//     store::FileStatus = store::IndexNext(store::AccRecIndex, store::NameKey, store::InvoiceRecNo);
//     if (store::FileStatus != 0) break;   // 1: the end of the index; others: a damaged index
//     store::LoadInvoiceFields();
//     if (store::IsHeaderName(store::InvoiceBuffer.InvCustName) ||
//         store::IsErasedName(store::InvoiceBuffer.InvCustName)) continue;
//     ...
//   }
//
// (An IndexFind that finds its key exactly stands on it, and IndexNext then moves past it; keys
// made of a name padded with blanks are never on file, since every name key goes on after the name.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/index/btree_index.h"
#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"
#include "store/records/record_fields.h"
#include "store/records/record_keys.h"

namespace store {

inline constexpr const char* kCustomerFile = "CUSTOMER.REC";
inline constexpr const char* kInvoiceFile = "INVOICE.REC";
inline constexpr const char* kCustNameFile = "CUSTNAME.NDX";
inline constexpr const char* kCustNumbFile = "CUSTNUMB.NDX";
inline constexpr const char* kInvNameFile = "INVNAME.NDX";
inline constexpr const char* kInvNumbFile = "INVNUMB.NDX";
inline constexpr const char* kAccRecFile = "ACCREC.NDX";
constexpr int kIndexOrder = 20;
constexpr int kIndexPathDepth = 6;

// ---- Program-wide store state -----------------------------------------------------------------

extern CustomerRecord CustomerBuffer;
extern int32_t CustomerRecNo;
extern InvoiceRecord InvoiceBuffer;
extern int32_t InvoiceRecNo;
// The result of the last record or index operation: 0 success; index result codes 1-7 (1 = no
// matching key, end of the index); for record reads and writes the DOS error number, or -1 when
// fewer bytes moved than asked.
extern int FileStatus;
// Work keys for the index operations: 34 and 4 bytes.
extern std::string NameKey;
extern std::string NumberKey;
extern CustomerFieldTable CustomerFields;
extern InvoiceFieldTable InvoiceFields;
// The five open indexes.
extern IndexFile CustNameIndex;
extern IndexFile CustNumbIndex;
extern IndexFile InvNameIndex;
extern IndexFile InvNumbIndex;
extern IndexFile AccRecIndex;

// Forgets every open file and clears the state above (the platform of a finished program has
// closed its files): call at the start of a program's entry function.
void ResetStoreState();

// ---- Opening and closing ----------------------------------------------------------------------

// CUSTOMER.REC for reading and writing, then CUSTNAME.NDX (34) and CUSTNUMB.NDX (4).
bool OpenCustomerFiles();
// INVOICE.REC, then INVNAME.NDX (34), INVNUMB.NDX (4) and ACCREC.NDX (34).
bool OpenInvoiceFiles();
// Flushes and closes CUSTOMER.REC, then INVOICE.REC (the flush left out for a file the save
// journal's checkpoint, which comes first, has forced since its last write); closes INVNAME.NDX, INVNUMB.NDX, ACCREC.NDX,
// CUSTNUMB.NDX and CUSTNAME.NDX; clears the buffers and text views. Every file is closed whatever
// fails; FileStatus then holds the first failure (a DOS error number, or the index's result code),
// and is left as it was when all went well.
void CloseDataFiles();
// The handle of the open invoice file, for the reports that read it in blocks; -1 when closed.
int InvoiceFileHandle();
// The handle of the open record file of that name (kCustomerFile or kInvoiceFile), for the data
// changes that write it themselves; -1 when it is closed or another name.
int RecordFileHandle(std::string_view file);
// Flushes the open record file of that name, which is then known to be on the disk until a write
// that is not flushed (RecordFileChanged): 0 or the DOS error (6 for a file not open).
int ForceRecordFile(std::string_view file);
// A write of the record file that is not flushed at once (a data change's) is about to be made.
void RecordFileChanged(std::string_view file);
// The open index of that file name (kCustNameFile, ...); nullptr when it is another name.
IndexFile* OpenIndexNamed(std::string_view file);

// ---- Records ----------------------------------------------------------------------------------

// File size / record length, rounded to the nearest whole number (5 x 268 + 100 bytes are 5
// records, 5 x 268 + 200 bytes 6). 0 when the file is not open.
int32_t CustomerRecordCount();
int32_t InvoiceRecordCount();
// Clears the buffer and reads record CustomerRecNo into it; a short read leaves the rest cleared.
void ReadCustomerRecord();
void ReadInvoiceRecord();
// Writes the buffer as record CustomerRecNo, or as record count + 1 when the number lies beyond
// the end, then flushes the file to disk. CustomerRecNo then holds the number written.
void WriteCustomerRecord();
void WriteInvoiceRecord();
// Looks NumberKey up in CUSTNUMB.NDX (setting CustomerRecNo), clears CustomerBuffer and reads the
// record when found. FileStatus 0 = found.
void FindCustomerByNumber();
// NameKey = InvoiceNameKey of InvoiceBuffer in record InvoiceRecNo; NumberKey = its InvNumber.
void MakeInvoiceKeys();
// Reads the record, then builds its text view.
void LoadCustomerFields();
void LoadInvoiceFields();

// The customer totals kept by the invoice save: CustTotalBusiness grows by the invoice total and
// CustLastSale becomes the invoice date when that is later.
void AddInvoiceToCustomer(CustomerRecord& customer, const InvoiceRecord& invoice);

}  // namespace store
