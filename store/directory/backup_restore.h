// A new CUSTOMER.REC or INVOICE.REC (or both) put in place together with the indexes that belong to
// them: the restores of the backup copies (the reconfigure program's backup menu, choice 3 of the
// read/write error screens) and the reconfigure program's erase.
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

namespace store {

enum class RecordFileKind { kCustomers, kInvoices };

// The record file's DOS name: "CUSTOMER.REC" or "INVOICE.REC".
const char* RecordFileName(RecordFileKind kind);
// The name its new copy is made under: "CUSTOMER.NEW" or "INVOICE.NEW".
const char* NewCopyName(RecordFileKind kind);

// Why the record file of kind or one of its indexes may not be replaced (it is read-only, or not a
// file); empty when all of them may be.
std::string RefusedReplacement(RecordFileKind kind);

// Copies source ("CUSTOMER.BAK", "A:INVOICE.REC") beside the record file as its new copy
// (CUSTOMER.NEW), to be put in place by PutRecordFilesInPlace. Empty on success; otherwise what
// failed, and no new copy is left.
std::string CopyBesideRecordFile(std::string_view source, RecordFileKind kind);

// How putting the new copies in place ended.
enum class PutCopiesOutcome {
  kInPlace,      // every file is in place and the directory on the disk
  kUnchanged,    // failed before the replacement was made: the old files are as they were
  kNotAllInPlace // the replacement was made; the next start of a program of the suite finishes it
};
struct PutCopiesResult {
  PutCopiesOutcome outcome = PutCopiesOutcome::kInPlace;
  std::string failure;  // empty only for kInPlace
};

// Puts the new copies of the record files of kinds, with indexes built from them, in place as one
// replacement, and forces the directory to disk. Either way no new copy is left.
PutCopiesResult PutCopiesInPlace(const std::vector<RecordFileKind>& kinds);
// The same, only what failed: empty on success.
std::string PutRecordFilesInPlace(const std::vector<RecordFileKind>& kinds);

// Throws away the new copies of kinds (a restore given up after one of its copies failed).
void DropNewCopies(const std::vector<RecordFileKind>& kinds);

// CUSTOMER.BAK and INVOICE.BAK, the copies the reports program leaves on its way out, copied beside
// the two record files and put in their places as one replacement: both or neither, the directory
// forced to disk before it is done. Both must be there before anything is copied. The indexes are
// not built: the caller (a read/write error screen) has deleted them, and the main program builds
// them again at its start.
struct BackupRestoreResult {
  enum class Outcome {
    kRestored,       // both record files are the backups, the directory on the disk
    kMissing,        // a backup is not there: nothing was done
    kNotRestored,    // nothing was changed (failure says why)
    kNotAllInPlace,  // the replacement was made; the next start of a program of the suite finishes it
  };
  Outcome outcome = Outcome::kRestored;
  std::string backup;   // kMissing, kNotRestored by a copy that failed: that backup's name
  std::string failure;  // kNotRestored, kNotAllInPlace: what failed
};
BackupRestoreResult RestoreBackupCopies();

}  // namespace store
