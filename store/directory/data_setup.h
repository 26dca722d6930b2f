// Setting up the data files of a directory: record files that hold only their header record, and
// index files built from the record files. Used by kvdata init and by the main program's start,
// which makes sure that the suite finds its data files (and rebuilds the indexes that the
// read/write error screen deleted).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/records/customer_record.h"
#include "store/records/invoice_record.h"

namespace store {

// Record 1 of CUSTOMER.REC: CustLastName "HEADER|RECORD", CustNumber 0, CustLastSale 19500101.
CustomerRecord HeaderCustomerRecord();
// Record 1 of INVOICE.REC: InvCustName "HEADER|RECORD", InvNumber and InvCustNumber 0, both dates
// 19500101 (so it is kept in ACCREC.NDX like any unpaid invoice; every scan skips it).
InvoiceRecord HeaderInvoiceRecord();

// True when there is no file of that name. A file that is there but cannot be opened is not
// missing: nothing is made in its place.
bool FileMissing(std::string_view name);

struct SetupResult {
  bool done = true;
  std::vector<std::string> made;  // the files made, by name
  std::string failure;            // when not done: what failed
};

// Makes CUSTOMER.REC and INVOICE.REC, each holding its header record, where they do not exist.
// A file that exists (even one that cannot be opened) is never touched.
SetupResult CreateMissingRecordFiles();
// Builds the index files that do not exist from the record files; the others are left alone.
SetupResult BuildMissingIndexFiles();

// The notice shown while PrepareDataFiles works.
inline constexpr std::string_view kPreparingNotice = " PREPARING THE DATA FILES - ONE MOMENT PLEASE ";
// True when a record file or an index file is missing.
bool DataFilesNeedPreparing();
// The main program's start: makes the missing record files and, when any index file is missing,
// rebuilds all five from the record files.
SetupResult PrepareDataFiles();

}  // namespace store
