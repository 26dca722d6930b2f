// What a program does with a save journal (save_journal.h) that an invoice save left behind, before
// it opens the data files: the reports program, the reconfigure program, the main program's
// stand-in and every kvdata command but check call RecoverInterruptedSave, through
// SettleDataDirectory (store/directory/settle_directory.h), right after the leftovers of other
// unfinished work are put right; kvdata check only reports the journal.
//
// The data files must not be open while it runs: it opens the record files and the indexes that
// the journal names itself, and closes them again.
#pragma once

#include <string>

namespace store {

enum class SaveRecoveryOutcome {
  kNoJournal,  // no save was cut short
  kUndone,     // a save cut short was undone: the files are as before it
  kFinished,   // the last save had made its record writes: its keys are made, the files as after it
  kRemoved,    // a journal cut short while it was written, before any data write: deleted
  kForeign,    // a journal whose files have been replaced since: dropped, no file was written
  kFailed,     // the undo could not be done (failure says why); the journal stays for the next try
};

struct SaveRecoveryResult {
  SaveRecoveryOutcome outcome = SaveRecoveryOutcome::kNoJournal;
  std::string failure;
  bool done() const { return outcome != SaveRecoveryOutcome::kFailed; }
};

SaveRecoveryResult RecoverInterruptedSave();

// kvdata check: a line that describes the save journal left in the directory, and what the next
// start will do with it; empty when there is none. Nothing is changed.
std::string LeftoverSaveJournal();

}  // namespace store
