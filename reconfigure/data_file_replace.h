// Putting a new CUSTOMER.REC or INVOICE.REC in place together with the indexes that belong to it,
// for the restores of the backup menu and for the erase.
//
// The new record file is first made whole beside the old one (CUSTOMER.NEW, INVOICE.NEW), its own
// indexes are built from it beside theirs (NAME.NEW), and then all of them take their places as one
// replacement (NEWFILES.LST), so that no program of the suite ever meets a record file with the
// indexes of another, and a program stopped at any moment leaves either the old files or the new.
// The replaced indexes' undo journals go with them. A file of the set that may not be replaced
// (read-only, or not a file) stops it before anything is written.
#pragma once

#include <string>
#include <string_view>

namespace reconfigure {

enum class RecordFileKind { kCustomers, kInvoices };

// The record file's DOS name: "CUSTOMER.REC" or "INVOICE.REC".
const char* RecordFileName(RecordFileKind kind);

// What an invoice save or a replacement cut short left in the data directory is put right first, so
// that nothing is copied over, or copied from, files that are half written. Empty when the files are
// settled; otherwise why they are not (nothing may then be copied).
std::string SettleDataFiles();

// Copies source ("CUSTOMER.BAK", "A:INVOICE.REC") in the place of the record file and builds the
// file's indexes from it. Empty on success; otherwise what failed, and the old files are as they were
// (or, when the failure came after the replacement was made, the next start of a program of the suite
// finishes it).
std::string RestoreRecordFile(std::string_view source, RecordFileKind kind);

// Puts a record file that holds only its header record in the place of the record file, with
// indexes as a new data directory has them. Empty on success, else what failed (as above).
std::string EmptyRecordFile(RecordFileKind kind);

}  // namespace reconfigure
