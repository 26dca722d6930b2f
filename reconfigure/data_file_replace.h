// Putting a new CUSTOMER.REC or INVOICE.REC (or both) in place together with the indexes that belong
// to them, for the restores of the backup menu and for the erase: the new copies are put in place
// as one replacement, whole or not at all (store/directory/backup_restore.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/directory/backup_restore.h"

namespace reconfigure {

using RecordFileKind = store::RecordFileKind;
using store::RecordFileName;

// What an invoice save or a replacement cut short left in the data directory is put right first, so
// that nothing is copied over, or copied from, files that are half written. Empty when the files are
// settled; otherwise why they are not (nothing may then be copied).
std::string SettleDataFiles();

// The new copy of a record file made beside it (CUSTOMER.NEW), and the new copies put in place with
// their indexes (or thrown away): empty on success, otherwise what failed.
using store::CopyBesideRecordFile;
using store::DropNewCopies;
using store::PutRecordFilesInPlace;

// Writes a record file that holds only its header record beside the record file, as
// CopyBesideRecordFile does.
std::string EmptyBesideRecordFile(RecordFileKind kind);

// Copies source in the place of the record file and builds the file's indexes from it: the two
// steps above for one file.
std::string RestoreRecordFile(std::string_view source, RecordFileKind kind);

// Puts a record file that holds only its header record in the place of the record file, with
// indexes as a new data directory has them: the two steps above for one file.
std::string EmptyRecordFile(RecordFileKind kind);

}  // namespace reconfigure
