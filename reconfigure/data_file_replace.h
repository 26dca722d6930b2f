// Putting a new CUSTOMER.REC or INVOICE.REC (or both) in place together with the indexes that
// belong to them, for the restores of the backup menu and for the erase.
//
// Each new record file is first made whole beside the old one (CUSTOMER.NEW, INVOICE.NEW), its own
// indexes are built from it beside theirs (NAME.NEW), and then all of them take their places as one
// replacement (NEWFILES.LST), so that no program of the suite ever meets a record file with the
// indexes of another, and a program stopped at any moment leaves either the old files or the new:
// a restore of both record files puts both in place in that one step, so it is whole or not at
// all. The replaced indexes' undo journals go with them. The directory is forced to disk before the
// replacement counts as done, so that a power cut after the user is told cannot take it back. A
// file of the set that may not be replaced (read-only, or not a file) stops it before anything is
// written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reconfigure {

enum class RecordFileKind { kCustomers, kInvoices };

// The record file's DOS name: "CUSTOMER.REC" or "INVOICE.REC".
const char* RecordFileName(RecordFileKind kind);

// What an invoice save or a replacement cut short left in the data directory is put right first, so
// that nothing is copied over, or copied from, files that are half written. Empty when the files are
// settled; otherwise why they are not (nothing may then be copied).
std::string SettleDataFiles();

// Copies source ("CUSTOMER.BAK", "A:INVOICE.REC") beside the record file as its new copy
// (CUSTOMER.NEW), to be put in place by PutRecordFilesInPlace. Empty on success; otherwise what
// failed, and no new copy is left.
std::string CopyBesideRecordFile(std::string_view source, RecordFileKind kind);

// Writes a record file that holds only its header record beside the record file, as
// CopyBesideRecordFile does.
std::string EmptyBesideRecordFile(RecordFileKind kind);

// Puts the new copies of the record files of kinds, with indexes built from them, in place as one
// replacement, and forces the directory to disk. Empty on success; otherwise what failed: the old
// files are then as they were (or, when the failure came after the replacement was made, the next
// start of a program of the suite finishes it). Either way no new copy is left.
std::string PutRecordFilesInPlace(const std::vector<RecordFileKind>& kinds);

// Throws away the new copies of kinds (a restore given up after one of its copies failed).
void DropNewCopies(const std::vector<RecordFileKind>& kinds);

// Copies source in the place of the record file and builds the file's indexes from it: the two
// steps above for one file.
std::string RestoreRecordFile(std::string_view source, RecordFileKind kind);

// Puts a record file that holds only its header record in the place of the record file, with
// indexes as a new data directory has them: the two steps above for one file.
std::string EmptyRecordFile(RecordFileKind kind);

}  // namespace reconfigure
